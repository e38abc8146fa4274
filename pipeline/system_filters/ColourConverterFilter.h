#pragma once
// A colour-space converter, a stand-in for the system's (class id CLSID_Colour), which Wine lacks: RGB32,
// RGB24, RGB565, RGB555 or RGB8 video in, bottom-up RGB24 out. Intelligent connect puts it between the tee
// and the preview renderer, which takes RGB24 only.
#include "pipeline/system_filters/RgbMediaTypes.h"
#include "pipeline/framework/MFBaseFilter.h"

#include <memory>

class TColourConverterInputPin;
class TColourConverterOutputPin;
class TMFClassFactory;

// {1643E180-90F5-11CE-97D5-00AA0055595A}
inline constexpr CLSID CLSID_ColourConverter = {
    0x1643e180, 0x90f5, 0x11ce, {0x97, 0xd5, 0x00, 0xaa, 0x00, 0x55, 0x59, 0x5a}};

class TColourConverter : public TMFBaseFilter {
public:
    explicit TColourConverter(IUnknown* owner);
    ~TColourConverter() override;

    static TMFUnknown* CreateInstance(TMFClassFactory& factory, IUnknown* outer);

    int GetPinCount() override { return 2; }
    TMFBasePin* GetPin(int index) override;

    TColourConverterInputPin& Input() { return *m_input; }
    TColourConverterOutputPin& Output() { return *m_output; }

private:
    std::unique_ptr<TColourConverterInputPin> m_input;
    std::unique_ptr<TColourConverterOutputPin> m_output;
};
