#include "toolkit/controls/MaskEdit.h"

#include "toolkit/objects/PropertyRegistry.h"

TCustomMaskEdit::TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner)
{
    PublishProperties<TCustomMaskEdit, TCustomEdit>([](TPublisher<TCustomMaskEdit>& p) {
        p.Property(L"EditMask", L"TEditMask", &TCustomMaskEdit::EditMask, &TCustomMaskEdit::SetEditMask);
    });
}

TMaskEdit::TMaskEdit(TComponent* owner) : TCustomMaskEdit(owner)
{
    PublishProperties<TMaskEdit, TCustomMaskEdit>([](TPublisher<TMaskEdit>&) {});
}
