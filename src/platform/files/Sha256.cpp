#include "platform/files/Sha256.h"

#include <glib.h>

namespace vt {

std::string Sha256Hex(std::string_view data) {
    GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
    // GLib takes lengths as gssize: a longer text is fed in pieces.
    constexpr std::size_t kPiece = std::size_t{1} << 30;
    for (std::size_t at = 0; at < data.size(); at += kPiece) {
        std::string_view piece = data.substr(at, kPiece);
        g_checksum_update(sum, reinterpret_cast<const guchar*>(piece.data()),
                          static_cast<gssize>(piece.size()));
    }
    std::string hex = g_checksum_get_string(sum);
    g_checksum_free(sum);
    return hex;
}

}  // namespace vt
