#include "toolkit/objects/PropertyRegistry.h"

#include "toolkit/controls/Bevel.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/graphics/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace {

struct Expected {
    const wchar_t* name;
    TTypeKind kind;
    const wchar_t* typeName;
};

// What every control inherits from TComponent and TControl.
const std::vector<Expected> kInherited = {
    {L"Name", tkString, L"TComponentName"}, {L"Tag", tkInt64, L"NativeInt"}, {L"Left", tkInteger, L"Integer"},
    {L"Top", tkInteger, L"Integer"},        {L"Width", tkInteger, L"Integer"}, {L"Height", tkInteger, L"Integer"},
    {L"Cursor", tkInteger, L"TCursor"},     {L"Hint", tkString, L"String"},
    {L"Constraints", tkClass, L"TSizeConstraints"},
};

struct ControlCase {
    const char* label;
    std::function<std::unique_ptr<TControl>()> make;
    std::vector<Expected> own;
};

std::vector<ControlCase> ControlCases()
{
    return {
        {"TPanel", [] { return std::make_unique<TPanel>(nullptr); },
         {{L"Align", tkEnumeration, L"TAlign"}, {L"Alignment", tkEnumeration, L"TAlignment"},
          {L"Anchors", tkSet, L"TAnchors"}, {L"BevelInner", tkEnumeration, L"TPanelBevel"},
          {L"BevelOuter", tkEnumeration, L"TPanelBevel"}, {L"BevelWidth", tkInteger, L"TBevelWidth"},
          {L"BorderStyle", tkEnumeration, L"TBorderStyle"}, {L"BorderWidth", tkInteger, L"TBorderWidth"},
          {L"Caption", tkString, L"TCaption"}, {L"Color", tkColor, L"TColor"}, {L"Enabled", tkBoolean, L"Boolean"},
          {L"Font", tkClass, L"TFont"}, {L"OnClick", tkMethod, L"TNotifyEvent"},
          {L"OnDblClick", tkMethod, L"TNotifyEvent"}, {L"OnEnter", tkMethod, L"TNotifyEvent"},
          {L"OnExit", tkMethod, L"TNotifyEvent"}, {L"OnMouseDown", tkMethod, L"TMouseEvent"},
          {L"OnMouseEnter", tkMethod, L"TNotifyEvent"}, {L"OnMouseLeave", tkMethod, L"TNotifyEvent"},
          {L"OnMouseMove", tkMethod, L"TMouseMoveEvent"}, {L"OnMouseUp", tkMethod, L"TMouseEvent"},
          {L"OnResize", tkMethod, L"TNotifyEvent"}, {L"ParentBackground", tkBoolean, L"Boolean"},
          {L"ParentColor", tkBoolean, L"Boolean"}, {L"ParentFont", tkBoolean, L"Boolean"},
          {L"ParentShowHint", tkBoolean, L"Boolean"}, {L"PopupMenu", tkClass, L"TPopupMenu"},
          {L"ShowHint", tkBoolean, L"Boolean"}, {L"TabOrder", tkInteger, L"TTabOrder"}, {L"TabStop", tkBoolean, L"Boolean"},
          {L"Visible", tkBoolean, L"Boolean"}}},
        {"TLabel", [] { return std::make_unique<TLabel>(nullptr); },
         {{L"Align", tkEnumeration, L"TAlign"}, {L"Alignment", tkEnumeration, L"TAlignment"},
          {L"Anchors", tkSet, L"TAnchors"}, {L"AutoSize", tkBoolean, L"Boolean"},
          {L"BiDiMode", tkEnumeration, L"TBiDiMode"}, {L"Caption", tkString, L"TCaption"},
          {L"Color", tkColor, L"TColor"}, {L"Enabled", tkBoolean, L"Boolean"}, {L"FocusControl", tkClass, L"TWinControl"},
          {L"Font", tkClass, L"TFont"}, {L"Layout", tkEnumeration, L"TTextLayout"},
          {L"OnClick", tkMethod, L"TNotifyEvent"}, {L"OnDblClick", tkMethod, L"TNotifyEvent"},
          {L"OnMouseDown", tkMethod, L"TMouseEvent"}, {L"OnMouseEnter", tkMethod, L"TNotifyEvent"},
          {L"OnMouseLeave", tkMethod, L"TNotifyEvent"}, {L"OnMouseMove", tkMethod, L"TMouseMoveEvent"},
          {L"OnMouseUp", tkMethod, L"TMouseEvent"}, {L"ParentBiDiMode", tkBoolean, L"Boolean"},
          {L"ParentColor", tkBoolean, L"Boolean"},
          {L"ParentFont", tkBoolean, L"Boolean"}, {L"ParentShowHint", tkBoolean, L"Boolean"},
          {L"PopupMenu", tkClass, L"TPopupMenu"}, {L"ShowAccelChar", tkBoolean, L"Boolean"}, {L"ShowHint", tkBoolean, L"Boolean"},
          {L"Transparent", tkBoolean, L"Boolean"}, {L"Visible", tkBoolean, L"Boolean"},
          {L"WordWrap", tkBoolean, L"Boolean"}}},
        {"TImage", [] { return std::make_unique<TImage>(nullptr); },
         {{L"Align", tkEnumeration, L"TAlign"}, {L"Anchors", tkSet, L"TAnchors"}, {L"AutoSize", tkBoolean, L"Boolean"},
          {L"Center", tkBoolean, L"Boolean"}, {L"Enabled", tkBoolean, L"Boolean"},
          {L"OnClick", tkMethod, L"TNotifyEvent"}, {L"OnDblClick", tkMethod, L"TNotifyEvent"},
          {L"OnMouseDown", tkMethod, L"TMouseEvent"}, {L"OnMouseEnter", tkMethod, L"TNotifyEvent"},
          {L"OnMouseLeave", tkMethod, L"TNotifyEvent"}, {L"OnMouseMove", tkMethod, L"TMouseMoveEvent"},
          {L"OnMouseUp", tkMethod, L"TMouseEvent"}, {L"ParentShowHint", tkBoolean, L"Boolean"},
          {L"Picture", tkClass, L"TPicture"}, {L"PopupMenu", tkClass, L"TPopupMenu"},
          {L"Proportional", tkBoolean, L"Boolean"},
          {L"ShowHint", tkBoolean, L"Boolean"}, {L"Stretch", tkBoolean, L"Boolean"},
          {L"Transparent", tkBoolean, L"Boolean"}, {L"Visible", tkBoolean, L"Boolean"}}},
        {"TBevel", [] { return std::make_unique<TBevel>(nullptr); },
         {{L"Align", tkEnumeration, L"TAlign"}, {L"Anchors", tkSet, L"TAnchors"},
          {L"ParentShowHint", tkBoolean, L"Boolean"}, {L"Shape", tkEnumeration, L"TBevelShape"},
          {L"ShowHint", tkBoolean, L"Boolean"}, {L"Style", tkEnumeration, L"TBevelStyle"},
          {L"Visible", tkBoolean, L"Boolean"}}},
    };
}

// A registry that misses a property, or has one too many, changes what translators touch.
TEST(PropertyRegistryTest, EachControlPublishesExactlyItsProperties)
{
    for (const ControlCase& c : ControlCases()) {
        SCOPED_TRACE(c.label);
        const auto control = c.make();
        std::vector<Expected> expected = kInherited;
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        const auto list = GetPropList(control.get());
        EXPECT_EQ(list.size(), expected.size());
        for (const Expected& e : expected) {
            const TPropInfo* info = GetPropInfo(control.get(), e.name);
            ASSERT_NE(info, nullptr) << std::string(e.name, e.name + wcslen(e.name));
            EXPECT_EQ(info->Kind, e.kind) << std::string(e.name, e.name + wcslen(e.name));
            EXPECT_EQ(info->TypeName, e.typeName);
            EXPECT_TRUE(info->Writable());
        }
        for (size_t i = 1; i < list.size(); ++i)
            EXPECT_LT(_wcsicmp(list[i - 1]->Name.c_str(), list[i]->Name.c_str()), 0) << "sorted by name";
    }
}

TEST(PropertyRegistryTest, EveryPropertyReadsBackWhatWasWrittenAsText)
{
    TPanel panel(nullptr);
    struct Case { const wchar_t* name; const wchar_t* text; };
    for (const Case c : {Case{L"Caption", L"Hello"}, Case{L"Align", L"alClient"}, Case{L"Anchors", L"[akLeft,akBottom]"},
                         Case{L"Anchors", L"[]"}, Case{L"Visible", L"False"}, Case{L"Color", L"255"},
                         Case{L"BevelOuter", L"bvLowered"}, Case{L"Width", L"-3"}, Case{L"Name", L"pnlTop"}}) {
        SetPropValue(&panel, c.name, c.text);
        EXPECT_EQ(GetPropValue(&panel, c.name), c.text);
    }
    EXPECT_EQ(panel.Caption(), L"Hello");
    EXPECT_EQ(panel.Align(), alClient);
    EXPECT_EQ(panel.Color(), clRed);
    EXPECT_EQ(panel.BevelOuter(), bvLowered);
    SetPropValue(&panel, L"anchors", L"[ akRight , akTop ]");  // names and spacing are forgiving
    EXPECT_EQ(panel.Anchors(), (TAnchors{akRight, akTop}));
}

TEST(PropertyRegistryTest, BadNamesAndValuesRaiseAndChangeNothing)
{
    TPanel panel(nullptr);
    panel.SetCaption(L"kept");
    EXPECT_THROW(SetPropValue(&panel, L"NoSuchProperty", L"x"), EPropertyError);
    EXPECT_THROW(SetPropValue(&panel, L"Align", L"alMiddle"), EPropertyConvertError);
    EXPECT_THROW(SetPropValue(&panel, L"Width", L"12px"), EPropertyConvertError);
    EXPECT_THROW(SetPropValue(&panel, L"Visible", L"maybe"), EPropertyConvertError);
    EXPECT_THROW(SetPropValue(&panel, L"Anchors", L"akLeft"), EPropertyConvertError);
    EXPECT_THROW(SetOrdProp(&panel, L"Align", 99), EPropertyConvertError);
    EXPECT_THROW(SetStrProp(&panel, L"Width", L"1"), EPropertyError);
    EXPECT_THROW(SetPropValue(&panel, L"OnClick", L"x"), EPropertyConvertError);
    EXPECT_EQ(panel.Align(), alNone);
    EXPECT_EQ(panel.Caption(), L"kept");
}

TEST(PropertyRegistryTest, ClassPropertiesTakeOnlyTheirDeclaredClass)
{
    TLabel label(nullptr);
    TPanel panel(nullptr);
    TBevel bevel(nullptr);
    SetObjectProp(&label, L"FocusControl", &panel);
    EXPECT_EQ(label.FocusControl(), &panel);
    EXPECT_EQ(GetObjectProp(&label, L"FocusControl"), &panel);
    EXPECT_THROW(SetObjectProp(&label, L"FocusControl", &bevel), EPropertyConvertError);
    EXPECT_EQ(label.FocusControl(), &panel);
    SetObjectProp(&label, L"FocusControl", nullptr);
    EXPECT_EQ(label.FocusControl(), nullptr);
    // The font property assigns: the control keeps its own font object.
    TFont font;
    font.SetName(L"Courier New");
    TFont* own = label.Font();
    SetObjectProp(&label, L"Font", &font);
    EXPECT_EQ(label.Font(), own);
    EXPECT_EQ(label.Font()->Name(), L"Courier New");
}

TEST(PropertyRegistryTest, EventsAreReadAndSetAsClosures)
{
    TPanel panel(nullptr);
    int clicks = 0;
    const TNotifyEvent handler = [&](TObject*) { ++clicks; };
    SetMethodProp(&panel, L"OnClick", handler);
    EXPECT_TRUE(GetMethodProp<TNotifyEvent>(&panel, L"OnClick") == handler);
    panel.OnClick(&panel);
    EXPECT_EQ(clicks, 1);
    EXPECT_THROW(SetMethodProp(&panel, L"OnMouseDown", handler), EPropertyConvertError);
}

// A form class that publishes nothing itself, as the programs' forms.
class TUnpublishedPanel : public TPanel {
public:
    using TPanel::TPanel;
};

// A class that publishes a property of its ancestor's name again, with another type.
class TRedeclaring : public TLabel {
public:
    explicit TRedeclaring(TComponent* owner) : TLabel(owner)
    {
        PublishProperties<TRedeclaring, TLabel>([](TPublisher<TRedeclaring>& p) {
            p.Property(L"Caption", L"TSpecialCaption", &TRedeclaring::Caption, &TRedeclaring::SetCaption)
                .Property(L"Extra", L"Integer", &TRedeclaring::extra, &TRedeclaring::extra);
        });
    }
    int extra = 0;
};

TEST(PropertyRegistryTest, DescendantsSeeTheirAncestorsAndMayRedeclare)
{
    TUnpublishedPanel form(nullptr);
    EXPECT_NE(GetPropInfo(&form, L"BevelOuter"), nullptr);
    EXPECT_NE(GetPropInfo(&form, L"Name"), nullptr);

    TRedeclaring redeclaring(nullptr);
    const auto list = GetPropList(&redeclaring);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const TPropInfo* p) { return p->Name == L"Caption"; }), 1);
    EXPECT_EQ(GetPropInfo(&redeclaring, L"Caption")->TypeName, L"TSpecialCaption");
    SetOrdProp(&redeclaring, L"Extra", 7);
    EXPECT_EQ(redeclaring.extra, 7);
    // The ancestor's own registry is unchanged.
    TLabel label(nullptr);
    EXPECT_EQ(GetPropInfo(&label, L"Caption")->TypeName, L"TCaption");
    EXPECT_EQ(GetPropInfo(&label, L"Extra"), nullptr);
}

// A control built on the label's behaviour publishes only what it chooses: a text label whose
// lines are its text must not offer a Caption to the translators.
class TLinesLabel : public TCustomLabel {
public:
    explicit TLinesLabel(TComponent* owner) : TCustomLabel(owner)
    {
        PublishProperties<TLinesLabel, TCustomLabel>([](TPublisher<TLinesLabel>& p) {
            p.Property(L"WordWrap", L"Boolean", &TLinesLabel::WordWrap, &TLinesLabel::SetWordWrap);
        });
    }
};

TEST(PropertyRegistryTest, ALabelOfItsOwnPublishesOnlyWhatItChooses)
{
    TLinesLabel label(nullptr);
    std::vector<String> names;
    for (const TPropInfo* info : GetPropList(&label))
        names.push_back(info->Name);
    std::vector<String> expected = {L"WordWrap"};
    for (const Expected& e : kInherited)
        expected.push_back(e.name);
    std::sort(expected.begin(), expected.end(),
              [](const String& a, const String& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });
    EXPECT_EQ(names, expected);
    SetPropValue(&label, L"WordWrap", L"True");
    EXPECT_TRUE(label.WordWrap());
}

// The translators' walk: string and class properties sorted by name, by declared type.
TEST(PropertyRegistryTest, StringAndClassKindsListAsTheTranslatorsWalkThem)
{
    TLabel label(nullptr);
    std::vector<String> names;
    for (const TPropInfo* info : GetPropList(&label, {tkString, tkClass}))
        names.push_back(info->Name + L":" + info->TypeName);
    EXPECT_EQ(names, (std::vector<String>{L"Caption:TCaption", L"Constraints:TSizeConstraints",
                                          L"FocusControl:TWinControl", L"Font:TFont",
                                          L"Hint:String", L"Name:TComponentName", L"PopupMenu:TPopupMenu"}));
}

}  // namespace
