#pragma once
// The application object a host runs. The host creates it (one per process),
// calls run() once the frame size is known, and tells it when the program
// goes to the background and comes back. Not owned by the engine: the host
// deletes it when the program ends.

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();

    /// The application the host created, or null.
    static Application* getInstance();

    /// Called by run(): builds the first scene. Returns false to stop the host.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    /// The director's frame has a new size (a window resized): the
    /// application chooses its design resolution for it again. Nothing by default.
    virtual void applicationDidChangeFrameSize() {}

    /// Starts the application (calls applicationDidFinishLaunching).
    bool run();
};

} // namespace engine
