#pragma once
// What a ScrollView tells its delegate. The delegate is not owned by the
// view and must outlive it or be unset first.

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    /// The content offset changed (by a drag, the motion after it, or in code).
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    /// Kept for hosts written against zooming views; a ScrollView never zooms.
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

} // namespace engine
