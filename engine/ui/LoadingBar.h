#pragma once
// A loading bar: a picture of which the part up to the percent (an integer
// 0..100) shows, filled from the left or from the right. Not touch-enabled
// unless asked.

#include "ui/Widget.h"

namespace engine {

class WidgetPicture;

enum class LoadingBarDirection { LeftToRight, RightToLeft };

class LoadingBar : public Widget {
public:
    static LoadingBar* create();
    const char* getClassName() const override { return "LoadingBar"; }

    void loadTexture(const std::string& path);
    const std::string& getTexturePath() const;
    int getPercent() const { return m_percent; }
    /// Clamped to 0..100.
    void setPercent(int percent);
    LoadingBarDirection getDirection() const { return m_direction; }
    void setDirection(LoadingBarDirection direction);

protected:
    bool init() override;
    void onSizeChanged() override;
    Size pictureSize() const override;

private:
    WidgetPicture* m_picture = nullptr; ///< child
    int m_percent = 100;
    LoadingBarDirection m_direction = LoadingBarDirection::LeftToRight;
};

} // namespace engine
