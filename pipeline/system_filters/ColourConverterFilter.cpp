#include "pipeline/system_filters/ColourConverterFilter.h"

#include "pipeline/system_filters/ColourConverterInputPin.h"
#include "pipeline/system_filters/ColourConverterOutputPin.h"

#include <new>

TColourConverter::TColourConverter(IUnknown* owner)
    : TMFBaseFilter(L"Colour Space Converter", CLSID_ColourConverter, std::make_unique<TMFCritSec>(), owner),
      m_input(std::make_unique<TColourConverterInputPin>(*this, &Lock())),
      m_output(std::make_unique<TColourConverterOutputPin>(*this, &Lock()))
{
}

TColourConverter::~TColourConverter() = default;

TMFUnknown* TColourConverter::CreateInstance(TMFClassFactory&, IUnknown* outer)
{
    return new (std::nothrow) TColourConverter(outer);
}

TMFBasePin* TColourConverter::GetPin(int index)
{
    return index == 0 ? static_cast<TMFBasePin*>(m_input.get())
                      : index == 1 ? static_cast<TMFBasePin*>(m_output.get()) : nullptr;
}
