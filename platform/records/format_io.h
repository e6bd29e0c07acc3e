// Edit-format engine of the record run time: parses a format such as
// "(I5,2(F8.3,1X),'\',A)" and drives record output and input with it. The
// units and the internal files hand it their records through the two
// callbacks, so that one engine serves files and texts alike.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/records/records.h"

namespace platform::format_io {

// Receives one finished output record; returns an ios code.
using RecordSink = std::function<int(std::string_view record)>;
// Delivers the next input record; returns ios::ok, ios::end_of_file or an error.
using RecordSource = std::function<int(std::string& record)>;

// Formatted output: the items edited through the format into records.
int write(std::string_view format, const OutItems& items, const RecordSink& sink);
// Formatted input: one read statement, starting with a fresh record.
int read(std::string_view format, const InItems& items, const RecordSource& source);
// List-directed input: one read statement, starting with a fresh record.
int read_list(const InItems& items, const RecordSource& source);

// The number editing on its own, for the descriptors Iw.m, Fw.d, Ew.dEe, Gw.dEe
// (m, e below 0 when absent). Results are right-justified in w columns, or w
// asterisks when the value does not fit.
std::string edit_integer(long long value, int w, int m, bool plus = false);
std::string edit_fixed(double value, int w, int d, bool plus = false);
std::string edit_exponent(double value, int w, int d, int e, char letter = 'E', bool plus = false);
std::string edit_general(double value, int w, int d, int e, bool plus = false);

}  // namespace platform::format_io
