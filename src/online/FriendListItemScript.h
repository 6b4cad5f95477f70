#pragma once
// A row of the friend list: the friend's address, study hours and bunny name, and the visit buttons.
// The row finds its friend by the address it shows, and its index by its own name.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace vantorel {

class FriendListItemScript final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "FriendListItemScript"; }
    void Awake() override;

    std::int32_t deleteCounter = 0;
    std::int32_t deleteThreshold = 2;

    void InviteButton();
    void JoinButton();
    void LeaveButton();
    void DeleteFriendListItem();

  private:
    std::string Email() const;
};

}  // namespace vantorel
