// A second program on the installation of drive C (QUENDRA_DRIVE_C) for the
// lock tests of the start interface file:
//   hold POS USER READY     takes the lock of position POS in project 1 as
//                           USER, writes the answer to READY, waits to be
//                           killed (a calculation program at work)
//   pllir RESULT [START [RELEASE [FOLDER]]]
//                           waits for the file START when given, then reads
//                           "arbi" of the program directory (or of the
//                           work-file folder FOLDER, a name of the programs)
//                           as a program that locks positions; RESULT
//                           receives "taken", or the messages shown and the
//                           chained command; it holds what it took until
//                           the file RELEASE appears
//   batchhold POS READY     takes the batch lock of the program directory of
//                           drive C for position POS (named "1.POS"), writes
//                           "0" (or "1" when it is held) to READY, waits to be
//                           killed (a batch at work)
//   batchfree [FOLDER]      waits until no batch holds the batch lock of
//                           the work-file folder (the program directory,
//                           a name of the programs), at most 60 s: exit
//                           status 0 when free, 1 when still held
//   bind POS I J K          writes the bind file of position POS in project
//                           1 with one cell (I, J, K) bound to an own value
//                           (10 times the factor 1)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "framework/core/start_hooks.h"
#include "framework/window/exit_chain.h"
#include "incl/allgpf.h"
#include "incl/commal.h"
#include "positions/loadbind.h"
#include "positions/bind_table.h"
#include "positions/start_interface.h"
#include "services/general/batch_lock.h"
#include "services/general/message_host.h"
#include "services/general/position_lock.h"
#include "services/loadtransfer/bind_data.h"

namespace {

void write_file(const std::string& name, const std::string& text) {
  const std::string temp = name + ".part";
  if (std::FILE* out = std::fopen(temp.c_str(), "wb")) {
    std::fputs(text.c_str(), out);
    std::fclose(out);
    std::rename(temp.c_str(), name.c_str());
  }
}

void wait_for(const std::string& name, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!std::filesystem::exists(name) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void set_entry(int k, const std::string& text) {
  allgpf.entries[static_cast<std::size_t>(k - 1)] = platform::Text<80>(text);
  allgpf.lengths[static_cast<std::size_t>(k - 1)] = static_cast<std::int16_t>(text.size());
}

constexpr const char* project = "C:\\QUENDRA\\W1\\D1\\";

std::string outcome;

struct RecordingHost : services::MessageHost {
  services::MessageAnswer message_box(const services::MessageRequest& request) override {
    outcome += "box " + request.title + ": " + request.text + "\n";
    return services::MessageAnswer::ok;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 6 && std::strcmp(argv[1], "bind") == 0) {
    char name[16];
    std::snprintf(name, sizeof name, "dat%04d.016", std::atoi(argv[2]));
    IBindStruct cell;
    cell.i = static_cast<std::int16_t>(std::atoi(argv[3]));
    cell.j = static_cast<std::int16_t>(std::atoi(argv[4]));
    cell.k = static_cast<std::int16_t>(std::atoi(argv[5]));
    cell.marker = -1;
    cell.factor = 1.0;
    cell.own_value = 10.0;
    const std::string file = std::string(project) + name;
    int count = 1;
    const bool written = services::InitBindData(file, 0, count) == 0 &&
                         services::SetIBindStructData(0, positions::bind_record_bytes(cell)) == 0 &&
                         services::SetIPathName(0, "") == 0 && services::LoadBindSerializeData(0) == 0;
    services::LoadBindFree();
    return written ? 0 : 1;
  }
  if (argc >= 5 && std::strcmp(argv[1], "hold") == 0) {
    const int result = services::LockPosition(std::atoi(argv[2]), argv[3], project);
    write_file(argv[4], std::to_string(result));
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  if (argc >= 4 && std::strcmp(argv[1], "batchhold") == 0) {
    services::BatchRecord record;
    record.user = "Stapel";
    record.position = std::atoi(argv[2]);
    record.position_name = std::string("1.") + argv[2];
    record.project = project;
    const services::BatchLockResult taken = services::take_batch_lock("C:\\QUENDRA\\P1W\\", record);
    write_file(argv[3], taken.state == services::BatchTake::taken ? "0" : "1");
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  if (argc >= 2 && std::strcmp(argv[1], "batchfree") == 0) {
    const std::string folder = argc >= 3 ? argv[2] : "C:\\QUENDRA\\P1W\\";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (services::batch_lock_holder(folder)) {
      if (std::chrono::steady_clock::now() > end) return 1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "pllir") == 0) {
    const std::string result = argv[2];
    if (argc >= 4) wait_for(argv[3], 20);
    RecordingHost host;
    services::set_message_host(&host);
    set_entry(1, "C:\\QUENDRA\\P1W\\");
    set_entry(2, project);
    set_entry(4, argc >= 6 ? argv[5] : "C:\\QUENDRA\\P1W\\");
    commal.position_locking = 1;
    framework::program_starter().run_next_program = [](std::string_view line) {
      outcome += "chain " + std::string(line.substr(0, line.find('\0'))) + "\n";
      return 1;
    };
    framework::program_starter().set_foreground_manager = [] {};
    framework::install_exit_chaining();
    framework::end_hooks().chaiet = [](const std::string& command) { outcome += "chain " + command + "\n"; };
    framework::end_hooks().stop = [result](int code) {
      write_file(result, outcome + "stop " + std::to_string(code) + "\n");
      std::_Exit(0);
    };
    positions::StartInterface start;
    positions::Pllir(20, start);
    write_file(result, "taken\n");
    // Hold the position until the test has seen the outcome of both.
    if (argc >= 5) wait_for(argv[4], 20);
    return 0;
  }
  return 99;
}
