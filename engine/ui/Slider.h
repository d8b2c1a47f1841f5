#pragma once
// A horizontal slider: a bar picture, a progress picture over it cut at the
// percent, and a thumb (normal, pressed and disabled pictures) at the percent.
// The percent is an integer 0..100. A finger that goes down on the bar or the
// thumb sets the percent from its x; while it drags, every change of percent
// is reported to the slider listener as PercentChanged (moving outside the bar
// clamps to 0 or 100). setPercent reports nothing. Touch-enabled from the
// start.

#include "ui/Widget.h"

#include <functional>

namespace engine {

class WidgetPicture;

enum class SliderEventType { PercentChanged };

class Slider : public Widget {
public:
    using EventListener = std::function<void(Slider* sender, SliderEventType type)>;

    static Slider* create();
    const char* getClassName() const override { return "Slider"; }

    void loadBarTexture(const std::string& path);
    void loadProgressBarTexture(const std::string& path);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                              const std::string& disabled);

    int getPercent() const { return m_percent; }
    /// Clamped to 0..100.
    void setPercent(int percent);

    void addEventListener(EventListener listener) { m_eventListener = std::move(listener); }

    bool hitTest(const Vec2& worldPoint) const override;

protected:
    bool init() override;
    void onPressStateChanged() override;
    void onSizeChanged() override;
    Size pictureSize() const override;
    void onTouchAt(const Vec2& localPoint) override;

private:
    void placeProgressAndThumb();

    WidgetPicture* m_bar = nullptr;           ///< child
    WidgetPicture* m_progress = nullptr;      ///< child
    WidgetPicture* m_thumb = nullptr;         ///< child
    WidgetPicture* m_thumbPressed = nullptr;  ///< child
    WidgetPicture* m_thumbDisabled = nullptr; ///< child
    int m_percent = 0;
    EventListener m_eventListener;
};

} // namespace engine
