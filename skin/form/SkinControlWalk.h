#pragma once
// How a skin change reaches the skinned controls. The controls do not listen to their skin data:
// their form's skinned form walks its controls after each skin load and hands the new skin to every
// control that implements this interface and is linked to the skin data that changed. The controls
// live in the libraries above the skin engine; this is all the engine knows of them.
class TskSkinData;

class TskSkinWalkedControl {
public:
    // The skin data the control is linked to (nullptr for none).
    virtual TskSkinData* WalkedSkinData() const = 0;
    // Before its skin data loads another skin: the control lets go of its skin entry. Controls that
    // keep nothing of the entry between paints do nothing.
    virtual void WalkResetSkin() {}
    // After the load: the control reads its skin entry again and repaints.
    virtual void WalkApplySkin() = 0;

protected:
    ~TskSkinWalkedControl() = default;
};
