// The programs of the suite: the only programs that the services start.
// A program is the executable of that name in the program directory; the
// names the programs use for them ("KAVO2.EXE", "kavo2.exe", "Kavo2") are
// matched without regard to case and to the ending ".EXE". The programs start
// the end-plate kernel through its program information file "trovix_k.pif",
// so the ending ".PIF" names the program as well.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace services {

inline constexpr std::array<std::string_view, 14> suite_programs = {
    "kavo1",      // steel beam: input
    "kavo2",      // steel beam: calculation
    "kavo3",      // steel beam: result output
    "drelwik4",   // end-plate joint
    "kuvi1",      // retaining structure: input
    "kuvi2",      // retaining structure: calculation and results
    "QFMAN",      // position and project manager
    "Textavo32",  // text output of the print lists
    "STAVRO",     // batch program
    "TARLO_N",    // profile-library editor
    "helpview",   // help viewer of the frame's help commands
    "trovix_k",   // end-plate kernel
    // Test programs of the position manager (code "K.990"), not for users:
    "qprobe1",  // test input: one mask, one data file
    "qprobe2",  // test calculation: simply supported beam to the print list
};

// What each program of the table is, as a message names it to the user.
inline constexpr std::array<std::string_view, suite_programs.size()> suite_program_titles = {
    "Eingabe der Stahlträger",
    "Berechnung der Stahlträger",
    "Ergebnisausgabe der Stahlträger",
    "Stirnplattenstoß",
    "Eingabe der Stützbauwerke",
    "Berechnung der Stützbauwerke",
    "Projektverwaltung",
    "Textausgabe der Drucklisten",
    "Stapelverarbeitung",
    "Profilbibliothek",
    "Hilfe",
    "Rechenkern des Stirnplattenstoßes",
    "Testeingabe der Positionsverwaltung",
    "Testberechnung der Positionsverwaltung",
};

// The suite's name of a program as the programs write it: the file name
// without folder and without ".exe" or ".pif" ("C:\QUENDRA\KAVO2.EXE" ->
// "KAVO2", "trovix_k.pif" -> "trovix_k").
std::string program_base_name(std::string_view name);

// The table entry for a name, nothing for a program that is not the suite's.
std::optional<std::string_view> suite_program(std::string_view name);

// The title of a program of the table ("kavo3.exe" -> "Ergebnisausgabe der
// Stahlträger"), empty for a name that is not the suite's.
std::string_view suite_program_title(std::string_view name);

// The executable of a suite program in the program directory (entry equal
// to the table name or to it with ".exe", without regard to case, a
// regular executable file); nothing when it is not there.
std::optional<std::filesystem::path> find_suite_program(std::string_view name);

}  // namespace services
