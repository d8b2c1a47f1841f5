/*
 * Keeps a list of widget trees, each with its layout's file name and data and the runs playing on
 * it. Playing by file name picks the tree registered last, while stopping and asking by file name
 * cover every matching tree. An entry in a playing map owns one reference to its action, given
 * back when the run is stopped, ends by itself or its tree is unregistered. Roots are plain
 * pointers and not retained, so a tree must be unregistered before its root is gone.
 */
#include "ui/LayoutAnimationManager.h"

#include "actions/Action.h"
#include "core/Log.h"
#include "ui/LayoutAnimationAction.h"
#include "ui/LayoutData.h"
#include "ui/Widget.h"

namespace engine {

namespace {
LayoutAnimationManager* s_instance = nullptr;
} // namespace

LayoutAnimationManager* LayoutAnimationManager::getInstance() {
    if (!s_instance) {
        s_instance = new LayoutAnimationManager();
    }
    return s_instance;
}

bool LayoutAnimationManager::hasInstance() {
    return s_instance != nullptr;
}

void LayoutAnimationManager::destroyInstance() {
    // Releasing the runs may destroy trees; their roots must not call back into
    // the manager being destroyed.
    LayoutAnimationManager* instance = s_instance;
    s_instance = nullptr;
    delete instance;
}

LayoutAnimationManager::~LayoutAnimationManager() {
    for (RegisteredLayout& layout : m_layouts) {
        for (auto& entry : layout.playing) {
            entry.second->release();
        }
    }
}

void LayoutAnimationManager::registerLayout(const std::string& fileName, Widget* root,
                                            std::shared_ptr<const LayoutData> layout) {
    // A root has one entry at most: registering it again drops the old one with its holds, and the
    // new one goes to the back as the newest.
    unregisterLayout(root);
    root->setLayoutFileName(fileName);
    m_layouts.push_back({fileName, root, std::move(layout), {}});
}

void LayoutAnimationManager::unregisterLayout(Widget* root) {
    for (size_t i = 0; i < m_layouts.size(); ++i) {
        if (m_layouts[i].root == root) {
            for (auto& entry : m_layouts[i].playing) {
                // Only the manager's reference is given back; unlike stopPlaying, this does not
                // stop the action on the root. An unknown root changes nothing.
                entry.second->release();
            }
            m_layouts.erase(m_layouts.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

LayoutAnimationManager::RegisteredLayout*
LayoutAnimationManager::newest(const std::string& fileName) {
    // Reads i - 1 because an unsigned index cannot fall below zero to end the loop: three entries
    // are tried as 2, 1, 0.
    for (size_t i = m_layouts.size(); i > 0; --i) {
        if (m_layouts[i - 1].fileName == fileName) {
            return &m_layouts[i - 1];
        }
    }
    return nullptr;
}

LayoutAnimationManager::RegisteredLayout* LayoutAnimationManager::find(Widget* root) {
    for (RegisteredLayout& layout : m_layouts) {
        if (layout.root == root) {
            return &layout;
        }
    }
    return nullptr;
}

bool LayoutAnimationManager::playAnimation(const std::string& fileName,
                                           const std::string& animationName,
                                           std::function<void()> completion) {
    RegisteredLayout* layout = newest(fileName);
    if (!layout) {
        log("layout animation \"%s\" of \"%s\": no widget tree of that layout exists",
            animationName.c_str(), fileName.c_str());
        return false;
    }
    const LayoutAnimation* animation = layout->layout->findAnimation(animationName);
    if (!animation) {
        log("layout animation \"%s\" of \"%s\": the layout has no animation of that name",
            animationName.c_str(), fileName.c_str());
        return false;
    }
    // A run of the same name on this tree ends first, without its completion, so the map holds one
    // run per name. Runs of other names go on.
    stopPlaying(*layout, animationName);
    Widget* root = layout->root;
    // Shares ownership of the whole layout data while pointing at one animation inside it, so the
    // run can still read its tracks after the tree is unregistered.
    std::shared_ptr<const LayoutAnimation> shared(layout->layout, animation);
    auto ending = [root, animationName, completion]() {
        // Asked first because getInstance would create a new manager. The entry goes before the
        // completion runs, so the completion finds this run no longer playing and may start it
        // again.
        if (hasInstance()) {
            getInstance()->finished(root, animationName);
        }
        if (completion) {
            completion();
        }
    };
    Action* run = LayoutAnimationAction::create(shared, ending);
    run->retain();
    layout->playing[animationName] = run;
    root->runAction(run);
    return true;
}

void LayoutAnimationManager::stopPlaying(RegisteredLayout& layout,
                                         const std::string& animationName) {
    auto found = layout.playing.find(animationName);
    if (found == layout.playing.end()) {
        return;
    }
    Action* run = found->second;
    // stopAnimations passes the map's own key as animationName, so the name must not be read after
    // this erase. The run itself lives on through the reference released below.
    layout.playing.erase(found);
    layout.root->stopAction(run);
    run->release();
}

void LayoutAnimationManager::stopAnimations(Widget* root) {
    RegisteredLayout* layout = find(root);
    while (layout && !layout->playing.empty()) {
        stopPlaying(*layout, layout->playing.begin()->first);
        layout = find(root); // a run let go may take a tree nested in this one with it
    }
}

void LayoutAnimationManager::stopAnimation(const std::string& fileName,
                                           const std::string& animationName) {
    for (RegisteredLayout& layout : m_layouts) {
        if (layout.fileName == fileName) {
            stopPlaying(layout, animationName);
        }
    }
}

bool LayoutAnimationManager::isPlaying(const std::string& fileName,
                                       const std::string& animationName) const {
    for (const RegisteredLayout& layout : m_layouts) {
        if (layout.fileName == fileName && layout.playing.count(animationName)) {
            return true;
        }
    }
    return false;
}

void LayoutAnimationManager::finished(Widget* root, const std::string& animationName) {
    // The root serves only as an address to search for, so a tree unregistered meanwhile is simply
    // not found.
    RegisteredLayout* layout = find(root);
    if (!layout) {
        return;
    }
    auto found = layout->playing.find(animationName);
    if (found != layout->playing.end()) {
        // The action manager still holds the finishing run; this drops our hold only.
        found->second->release();
        layout->playing.erase(found);
    }
}

} // namespace engine
