// The error box of the picture players: the text centred in 80 characters,
// titled "DAVIV", through the general services (standard error without a
// window).
#pragma once

#include <string>

namespace framework {

inline constexpr const char* message_no_configuration = "Initialisierungsfile BCONF kann nicht geoeffnet werden!";
inline constexpr const char* message_no_font = "Characterfile kann nicht geoeffnet werden!";
inline constexpr const char* message_font_read_error = "Lesefehler in ZGRA.DAT";
inline constexpr const char* message_no_metafile = "Fehler beim Oeffnen von Metafile!";

// The text centred in a line of 80 characters.
std::string centred_80(const std::string& text);

void Metmsg(const std::string& text);

}  // namespace framework
