// Anchors the library so it links while subsystems are still being filled in.
namespace bubble {
int coreVersion() { return 1; }
} // namespace bubble
