// The active object for each SKINOBJECTS description. A description class is tested before its base
// class (a std button is a button), and the menu descriptions get no object: the popup menus and
// the menu bar read them.
#include "skin/form/ActiveSkinObject.h"

#include "skin/form/SkinAnimateObject.h"
#include "skin/form/SkinButtonObjects.h"
#include "skin/form/SkinCaptionObject.h"
#include "skin/form/SkinFrameObjects.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/form/SkinTrackBarObject.h"
#include "skin/form/SkinValueObjects.h"

namespace {

template <typename Object, typename Description>
std::unique_ptr<TskActiveSkinObject> Make(TskSkinObjectHost* host, TskDataSkinObject* data, bool& matched)
{
    if (matched)
        return nullptr;
    auto* description = dynamic_cast<Description*>(data);
    if (!description)
        return nullptr;
    matched = true;
    return std::make_unique<Object>(host, description);
}

}  // namespace

std::unique_ptr<TskActiveSkinObject> CreateActiveSkinObject(TskSkinObjectHost* host, TskDataSkinObject* data)
{
    if (!data || dynamic_cast<TskDataSkinMenuItem*>(data) || dynamic_cast<TskDataSkinMainMenuItem*>(data) ||
        dynamic_cast<TskDataSkinMainMenuBarButton*>(data))
        return nullptr;
    bool matched = false;
    std::unique_ptr<TskActiveSkinObject> object;
    for (auto make : {&Make<TskSkinGaugeObject, TskDataSkinGauge>, &Make<TskSkinStdButtonObject, TskDataSkinStdButton>,
                      &Make<TskSkinButtonObject, TskDataSkinButton>, &Make<TskSkinCaptionObject, TskDataSkinCaption>,
                      &Make<TskUserObject, TskDataUserObject>, &Make<TskSkinSwitchObject, TskDataSkinSwitch>,
                      &Make<TskSkinTrackBarObject, TskDataSkinTrackBar>, &Make<TskSkinLabelObject, TskDataSkinLabel>,
                      &Make<TskSkinAnimateObject, TskDataSkinAnimate>,
                      &Make<TskSkinBitLabelObject, TskDataSkinBitLabel>,
                      &Make<TskSkinFrameRegulatorObject, TskDataSkinFrameRegulatorObject>,
                      &Make<TskSkinFrameGaugeObject, TskDataSkinFrameGaugeObject>}) {
        object = make(host, data, matched);
        if (matched)
            break;
    }
    return object;
}
