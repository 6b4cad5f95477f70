#pragma once
// The shared picture: the room with the bunny and its name and the product's name, without the menu
// or the study screen, written into the user's own cache folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace vantorel {

// The main screen made ready for the picture, and put back exactly as it was.
class CleanRoomView {
  public:
    // Shows the product's name, centres the bunny's name and hides every other child of the menu and the
    // study screen. Throws when an object is missing; what was changed by then is still put back by Leave.
    void Enter(vt::Node& ui);
    // Gives back what Enter changed: each menu child's own visibility, the name's place, the study screen.
    void Leave();

  private:
    struct Shown {
        vt::NodeRef node;
        bool active;
    };
    std::vector<Shown> menuChildren_;
    vt::NodeRef title_;
    vt::NodeRef bunnyName_;
    std::optional<float> bunnyNameX_;
    vt::NodeRef studyUI_;
};

// The shared picture's file, "shared img.png" in the cache folder.
std::filesystem::path SharePictureFile();
// Draws the whole scene into that file as a 24-bit RGB PNG, through a temporary file and a rename in a
// folder only this user can enter. False, with the reason, when any of it fails: then no picture is there
// to be shared by mistake.
bool WriteSharePicture(std::string* error);

}  // namespace vantorel
