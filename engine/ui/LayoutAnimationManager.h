#pragma once
// Plays the named animations stored in layout files on the widget trees built
// from them. The LayoutReader registers every tree it builds under its file
// name without folder ("Paused_UI.ExportJson"); the tree's root unregisters
// itself when it is destroyed and stops its animations when it is cleaned up.
// A call names (file name, animation name) and acts on the newest live tree of
// that file.
//
// Playing runs the animation on the tree (its actions run while the tree is
// on the stage) and calls the completion once, at the end. Playing an
// animation that is already running on that tree restarts it; the first run's
// completion is then never called. Stopping leaves the widgets as they are and
// never calls the completion; a tree destroyed or cleaned up meanwhile calls
// nothing either.
// Other animations of the same tree run on undisturbed.
//
// Single instance, created on first use, destroyed by destroyInstance().

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;
class Widget;
struct LayoutData;

class LayoutAnimationManager {
public:
    static LayoutAnimationManager* getInstance();
    static bool hasInstance();
    static void destroyInstance();

    /// Makes a tree's animations playable under a file name (the reader calls this).
    void registerLayout(const std::string& fileName, Widget* root,
                        std::shared_ptr<const LayoutData> layout);
    /// Forgets a tree (its root's destructor calls this).
    void unregisterLayout(Widget* root);
    /// Stops every animation of a tree without its completion (its root's
    /// cleanup calls this).
    void stopAnimations(Widget* root);

    /// False (logged) when no live tree has that file name or its file has no
    /// such animation.
    bool playAnimation(const std::string& fileName, const std::string& animationName,
                       std::function<void()> completion = {});
    /// Stops the animation on every live tree of that file name.
    void stopAnimation(const std::string& fileName, const std::string& animationName);
    bool isPlaying(const std::string& fileName, const std::string& animationName) const;

    ~LayoutAnimationManager();

private:
    LayoutAnimationManager() = default;

    struct RegisteredLayout {
        std::string fileName;
        Widget* root = nullptr; ///< not retained: it unregisters itself when it dies
        std::shared_ptr<const LayoutData> layout;
        std::map<std::string, Action*> playing; ///< retained; removed at the end or stop
    };

    RegisteredLayout* newest(const std::string& fileName);
    RegisteredLayout* find(Widget* root);
    static void stopPlaying(RegisteredLayout& layout, const std::string& animationName);
    void finished(Widget* root, const std::string& animationName);

    std::vector<RegisteredLayout> m_layouts; ///< oldest first
};

} // namespace engine
