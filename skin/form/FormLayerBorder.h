#pragma once
// The skin's layered border around a skinned form (LAYERFRAME: typically a soft shadow): four
// borderless per-pixel-alpha windows, one per side, outside the form's own window. The skinned form
// calls it from its window procedure as the form moves, sizes, shows, hides and changes activation;
// with a grip rectangle in the skin, dragging the border resizes the form.
#include "skin/form/LayerBorderGeometry.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/forms/Form.h"

#include <array>
#include <memory>

class TskBitmap;
class TskDataSkinLayerFrame;
class TskSkinData;
class TskSkinForm;
class TskFormLayerBorder;

// One side of the border: a layered popup that never activates. It answers the mouse over the grip.
class TskFormLayerWindow : public TForm {
public:
    TskFormLayerWindow(TskFormLayerBorder* border, TskSkinForm* skinForm, TskLayerSide kind);
    TskLayerSide Kind() const { return m_kind; }
    int Zone() const { return m_zone; }
    bool Resizing() const { return m_resizing; }
    bool CanResizeForm() const;
    int GetHitZone() const;
    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    POINT CursorPoint() const;
    // False when this window went while the message loop ran: the caller touches nothing of it then.
    bool ResizeBy(int dx, int dy);

    TskFormLayerBorder* m_border;
    TskSkinForm* m_skinForm;
    TskLayerSide m_kind;
    bool m_resizing = false;
    bool m_skipMoves = false;
    POINT m_previous{}, m_current{};
    int m_zone = 0;
    // Gone with this window: a resize step runs the message loop, which may take the border's windows
    // away (a skin change, layered borders switched off, the form freed).
    std::shared_ptr<const bool> m_life = std::make_shared<const bool>(true);
};

class TskFormLayerBorder : public TComponent {
public:
    explicit TskFormLayerBorder(TskSkinForm* skinForm);
    ~TskFormLayerBorder() override;

    void SetSkin(TskSkinData* data, TForm* form);
    void Show();
    void Hide();
    void Update();
    void UpdateForBounds(int left, int top, int width, int height);
    void MoveTo(int left, int top);
    void SetActive(bool active, bool refresh);
    void SetAlphaScale(int value, bool refresh);

    bool Shown() const { return m_shown; }
    bool Active() const { return m_active; }
    bool HasLayerFrame() const { return m_frame != nullptr; }
    const TskDataSkinLayerFrame* LayerFrame() const { return m_frame; }
    int ActiveAlpha() const { return m_activeAlpha; }
    int InactiveAlpha() const { return m_inactiveAlpha; }
    int CurrentAlpha() const { return m_active ? m_activeAlpha : m_inactiveAlpha; }
    // How far the grip reaches beyond the form (0 without a grip).
    const TskBorderExtents& Extents() const { return m_extents; }
    TskFormLayerWindow* Window(TskLayerSide side) const { return m_windows[side].get(); }
    TRect LayerRect() const { return m_layer; }

private:
    friend class TskFormLayerWindow;
    TskLayerFrameShape Shape() const;
    TRect FormBounds() const;
    void ShowAt(const TRect& layer);
    void UpdateAt(const TRect& layer);
    void Refresh();
    void ApplyAlpha();
    void BuildStrips(int width, int height);
    void PlaceWindows(const TRect& layer, bool show);
    TskBitmap* Strip(TskLayerSide side) const { return m_strips[side].get(); }
    bool StripEmpty(TskLayerSide side) const;

    TskSkinForm* m_skinForm;
    TForm* m_form = nullptr;
    bool m_shown = false;
    TskSkinData* m_skinData = nullptr;
    TskDataSkinLayerFrame* m_frame = nullptr;
    std::unique_ptr<TskBitmap> m_activePicture, m_inactivePicture;
    std::array<std::unique_ptr<TskBitmap>, 4> m_strips;
    std::array<std::unique_ptr<TskFormLayerWindow>, 4> m_windows;
    TRect m_layer{};
    TskBorderExtents m_extents;
    bool m_active = true;
    int m_activeAlpha = -1, m_inactiveAlpha = 0;
};
