// mkdemo with the retaining-structure plot library: the numbered-text files
// of an installation. A source "NAME.rnn.src" whose entry is
// "art nummerntexte" makes NAME.rnn and NAME.sqn beside it from the shipped
// text source texts/NAME.txt of the data folder.
#include "framework/core/demo_installation.h"
#include "tools/demo_writers.h"
#include "platform/system/files.h"
#include "wall/plot/text_source.h"

namespace {

void write_numbered_texts(const std::vector<std::string>& /*lines*/, const std::filesystem::path& target,
                          const std::filesystem::path& data_dir, framework::DemoResult& result) {
  const std::string name = target.stem().string();
  const std::filesystem::path source = data_dir / "texts" / (name + ".txt");
  const platform::FileBytes bytes = platform::read_host_file_bytes(source);
  if (bytes.status != platform::ReadStatus::ok) {
    result.errors.push_back("Textquelle nicht lesbar: " + source.string());
    return;
  }
  wall::NumberedTexts texts;
  std::string error;
  if (!wall::read_text_source(bytes.bytes, texts, error) ||
      !wall::write_text_files(target.parent_path(), name, texts, error)) {
    result.errors.push_back(source.string() + ": " + error);
    return;
  }
  result.written.push_back((target.parent_path() / (name + ".sqn")).string());
  result.written.push_back(target.string());
}

}  // namespace

void register_wall_demo_writers() { framework::register_demo_file_writer("nummerntexte", write_numbered_texts); }
