/*
 * Turns a tree of widget descriptions into live widgets. For each node, makeWidget picks a maker
 * that creates the control and loads what is special to its type, then applyCommon sets the
 * properties every widget shares, and build repeats this for the children. That order matters: the
 * common step works on size, look and colour, which depend on the pictures and labels the maker
 * has put in place.
 */
#include "ui/WidgetBuilder.h"

#include "ui/AtlasLabel.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ImageView.h"
#include "ui/LayoutData.h"
#include "ui/LoadingBar.h"
#include "ui/Panel.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"

namespace engine {

namespace {

Widget* makePanel(const WidgetDescription& d) {
    Panel* panel = Panel::create();
    panel->setBackGroundColorType(d.backgroundColorType);
    panel->setBackGroundColor(d.backgroundColor);
    panel->setBackGroundColorOpacity(d.backgroundOpacity);
    panel->setBackGroundImage(d.picture("background"));
    return panel;
}

Widget* makeButton(const WidgetDescription& d) {
    Button* button = Button::create();
    button->loadTextures(d.picture("normal"), d.picture("pressed"), d.picture("disabled"));
    // An empty font name means none was given, so the button keeps the title font it was created
    // with.
    if (!d.font.empty()) {
        button->setTitleFontName(d.font);
    }
    button->setTitleFontSize(d.fontSize);
    button->setTitleColor(d.titleColor);
    button->setTitleText(d.text);
    return button;
}

Widget* makeImageView(const WidgetDescription& d) {
    return ImageView::create(d.picture("picture"));
}

Widget* makeCheckBox(const WidgetDescription& d) {
    CheckBox* box = CheckBox::create();
    box->loadTextures(d.picture("box"), d.picture("boxPressed"), d.picture("boxDisabled"),
                      d.picture("cross"), d.picture("crossDisabled"));
    box->setSelectedState(d.selected);
    return box;
}

Widget* makeSlider(const WidgetDescription& d) {
    Slider* slider = Slider::create();
    // The slider takes its size from the bar; progress and thumbs are placed within that size as
    // they load.
    slider->loadBarTexture(d.picture("bar"));
    slider->loadProgressBarTexture(d.picture("progress"));
    slider->loadSlidBallTextures(d.picture("thumb"), d.picture("thumbPressed"),
                                 d.picture("thumbDisabled"));
    // Goes through setPercent, so an out-of-range value such as 130 becomes 100 and no listener is
    // called.
    slider->setPercent(d.percent);
    return slider;
}

Widget* makeLoadingBar(const WidgetDescription& d) {
    LoadingBar* bar = LoadingBar::create();
    bar->setDirection(d.direction);
    bar->loadTexture(d.picture("picture"));
    bar->setPercent(d.percent);
    return bar;
}

Widget* makeAtlasLabel(const WidgetDescription& d) {
    return AtlasLabel::create(d.text, d.picture("strip"), d.glyphWidth, d.glyphHeight, d.startChar);
}

Widget* makeTextLabel(const WidgetDescription& d) {
    TextLabel* label = TextLabel::create();
    // Without a font name the label keeps the default font from its init.
    if (!d.font.empty()) {
        label->setFontName(d.font);
    }
    label->setFontSize(d.fontSize);
    label->setTextAreaSize(d.textAreaSize);
    label->setTextHorizontalAlignment(d.horizontalAlignment);
    label->setTextVerticalAlignment(d.verticalAlignment);
    // Each setter that affects the extent refreshes the size, so the final size is right whatever
    // the order; with the text last, the earlier steps measure only an empty string.
    label->setText(d.text);
    return label;
}

// A value that matches no other case ends up as a plain Widget, so the result can still hold
// children. A new widget type needs its own case here, or it is built without its special parts.
Widget* makeWidget(const WidgetDescription& d) {
    switch (d.type) {
    case WidgetType::Panel:
        return makePanel(d);
    case WidgetType::Button:
        return makeButton(d);
    case WidgetType::ImageView:
        return makeImageView(d);
    case WidgetType::CheckBox:
        return makeCheckBox(d);
    case WidgetType::Slider:
        return makeSlider(d);
    case WidgetType::LoadingBar:
        return makeLoadingBar(d);
    case WidgetType::AtlasLabel:
        return makeAtlasLabel(d);
    case WidgetType::TextLabel:
        return makeTextLabel(d);
    case WidgetType::Widget:
        break;
    }
    return Widget::create();
}

void applyCommon(const WidgetDescription& d, Widget& widget) {
    widget.setName(d.name);
    widget.setTag(d.tag);
    widget.setZOrder(d.zOrder);
    // Without a given anchor the widget keeps the one its constructor set, which for the base
    // class is the centre.
    if (d.hasAnchor) {
        widget.setAnchorPoint(d.anchor);
    }
    widget.setKeepPictureSize(d.keepPictureSize);
    // Stored even when the picture size is kept, and used then if the widget turns out to have no
    // picture.
    widget.setSize(d.size);
    widget.setPosition(d.position);
    widget.setScaleX(d.scaleX);
    widget.setScaleY(d.scaleY);
    widget.setRotation(d.rotation);
    widget.setVisible(d.visible);
    // Some controls switch touch on themselves, as Slider does in its init. Only an explicit value
    // may override that; applying a plain default of false would leave such a slider dead to the
    // finger.
    if (d.hasTouchEnabled) {
        widget.setTouchEnabled(d.touchEnabled);
    }
    // Both can switch a control to its disabled picture, which the maker has loaded by now.
    widget.setEnabled(d.enabled);
    widget.setBright(d.bright);
    // Reaches the tinted renderers as well, since they were added during creation.
    widget.setColor(d.color);
    widget.setOpacity(d.opacity);
}

} // namespace

// Builds depth first: each child is complete with its own children before it is added, and
// siblings are added in the order of the description. The root comes back without a reference for
// the caller, who must add it to a parent or retain it before the autorelease pool drains.
Widget* WidgetBuilder::build(const WidgetDescription& description) {
    Widget* widget = makeWidget(description);
    applyCommon(description, *widget);
    for (const WidgetDescription& child : description.children) {
        widget->addChild(build(child));
    }
    return widget;
}

} // namespace engine
