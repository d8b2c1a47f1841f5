#pragma once
// A picture as a widget. It keeps the picture's size by default; with
// setKeepPictureSize(false) the picture is stretched to the size given with
// setSize. Not touch-enabled unless asked.

#include "ui/Widget.h"

namespace engine {

class WidgetPicture;

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& path);
    const char* getClassName() const override { return "ImageView"; }

    /// Shows a picture by asset path; a missing picture shows nothing (logged).
    void loadTexture(const std::string& path);
    const std::string& getTexturePath() const;

protected:
    bool init() override;
    void onSizeChanged() override;
    Size pictureSize() const override;

private:
    WidgetPicture* m_picture = nullptr; ///< child
};

} // namespace engine
