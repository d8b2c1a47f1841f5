#pragma once
// The playhead of an armature node: which movement plays, where it is, how
// fast, and the events it reports.
//
// Time: the armature's per-frame update moves the playhead by
// dt x frame rate x speed scale frames. A movement that does not loop stops on
// its last frame and reports Complete once; a looping one goes on and reports
// LoopComplete each time it passes its end. There is no start event. A frame
// event is reported once each time the playhead reaches or passes its frame,
// also when one long update jumps over it, in frame order, before the end
// events of that pass.
//
// Events are delivered after the bones have been posed for the frame, never
// while anything is being walked, so a call-back may play another movement,
// stop, remove the armature or destroy it and its parents (the armature stays
// valid until the end of the frame). Once a call-back plays or stops, the
// events still waiting from that update belong to the abandoned movement and
// are dropped. Call-backs are std::function values (bind a member with a
// lambda that captures its object); replacing or clearing one from inside a
// call-back is safe.
//
// Created and owned by its Armature (getAnimation()); lives as long as it.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Armature;
struct MovementData;

enum class MovementEventType {
    Complete,     ///< a movement that does not loop reached its end
    LoopComplete, ///< a looping movement passed its end and goes on from frame 0
};

class ArmatureAnimation {
public:
    using MovementEventCallback = std::function<void(Armature* armature, MovementEventType type,
                                                     const std::string& movement)>;
    using FrameEventCallback =
        std::function<void(Armature* armature, const std::string& event, int frame)>;

    explicit ArmatureAnimation(Armature& armature);
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    /// Plays a movement of the armature from frame 0 (again, when it is the
    /// one playing), with the file's loop setting; the bones take its first
    /// pose at once. An unknown name is logged and changes nothing.
    void play(const std::string& movementName);
    /// Stops the playhead where it is, without an event; the bones keep their pose.
    void stop();
    /// True while a movement plays: false before the first play, after stop
    /// and after a movement that does not loop has completed.
    bool isPlaying() const { return m_playing; }
    /// The movement last played ("" before any), also once it has stopped or completed.
    const std::string& getCurrentMovementID() const { return m_movementName; }
    /// The playhead in frames of the current movement.
    double getCurrentFrame() const { return m_frame; }
    const MovementData* getCurrentMovement() const { return m_movement; }

    /// Multiplies the speed of every movement; 1 plays at the file's frame
    /// rate. A negative or non-finite scale is logged and ignored.
    void setSpeedScale(float scale);
    float getSpeedScale() const { return m_speedScale; }

    void setMovementEventCallFunc(MovementEventCallback callback);
    void setFrameEventCallFunc(FrameEventCallback callback);

    /// Moves the playhead by dt seconds and queues the events it meets; true
    /// when the pose changed. Called by the armature's per-frame update.
    bool advance(float dt);
    /// True when nobody hears this animation's events and it loops for ever:
    /// holding its playhead changes nothing but where the loop is.
    bool isUnheardLoop() const;
    bool hasPendingEvents() const { return !m_pending.empty(); }
    /// Delivers the queued events (the armature calls it after posing its bones).
    void deliverEvents();

private:
    struct PendingEvent {
        bool isFrameEvent = false;
        MovementEventType type = MovementEventType::Complete;
        std::string name; ///< the frame event's name, or the movement's
        int frame = 0;
    };

    /// Queues the frame events of (from, to], or [from, to] at the start of a pass.
    void queueFrameEvents(double from, double to, bool includeFrom);
    void queueMovementEvent(MovementEventType type);

    Armature& m_armature;
    const MovementData* m_movement = nullptr; ///< in the armature's data
    std::string m_movementName;
    double m_frame = 0;
    bool m_atPassStart = false; ///< frame events at m_frame are still to come
    bool m_playing = false;
    float m_speedScale = 1.0f;
    unsigned long m_generation = 0; ///< counts play and stop calls
    std::vector<PendingEvent> m_pending;
    MovementEventCallback m_movementCallback;
    FrameEventCallback m_frameCallback;
};

} // namespace engine
