#pragma once
// A check box: a box picture (with pressed and disabled variants) and a cross
// picture (with a disabled variant) shown while the box is selected. Releasing
// the finger inside toggles the state and reports Selected or Unselected to
// the check-box listener, before the touch listener hears Ended; setting the
// state in code reports nothing. Touch-enabled from the start.

#include "ui/Widget.h"

#include <functional>

namespace engine {

class WidgetPicture;

enum class CheckBoxEventType { Selected, Unselected };

class CheckBox : public Widget {
public:
    using EventListener = std::function<void(CheckBox* sender, CheckBoxEventType type)>;

    static CheckBox* create();
    const char* getClassName() const override { return "CheckBox"; }

    /// Any path may be "" (nothing, or the plain box / cross in its place).
    void loadTextures(const std::string& box, const std::string& boxPressed,
                      const std::string& boxDisabled, const std::string& cross,
                      const std::string& crossDisabled);

    bool getSelectedState() const { return m_selected; }
    void setSelectedState(bool selected);

    /// Replaces the listener of state changes made by touch.
    void addEventListener(EventListener listener) { m_eventListener = std::move(listener); }

protected:
    bool init() override;
    void onPressStateChanged() override;
    void onSizeChanged() override;
    Size pictureSize() const override;
    void onReleasedInside() override;

private:
    WidgetPicture* m_box = nullptr;           ///< child
    WidgetPicture* m_boxPressed = nullptr;    ///< child
    WidgetPicture* m_boxDisabled = nullptr;   ///< child
    WidgetPicture* m_cross = nullptr;         ///< child
    WidgetPicture* m_crossDisabled = nullptr; ///< child
    bool m_selected = false;
    EventListener m_eventListener;
};

} // namespace engine
