#pragma once
// The music player's controller; its previews are ended by the main controller's tick.
namespace vantorel {

class musicui {
  public:
    // Ends a ten-second preview; the player's buttons come with the music player.
    static void ResetPlayButtons() {}
};

}  // namespace vantorel
