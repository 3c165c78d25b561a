#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Entry.hpp"

#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace zentik::cli {

// Records every byte written to it. A buffered one reaches the shared log only when flushed, as a buffered
// standard output does; an unbuffered one (standard error) reaches it at once.
class RecordingBuffer : public std::streambuf {
  public:
    RecordingBuffer(std::string& log, bool buffered) : log_(log), buffered_(buffered) {}

    const std::string& written() const { return written_; }

  protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char byte = traits_type::to_char_type(c);
            record(std::string_view(&byte, 1));
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        record(std::string_view(bytes, static_cast<std::size_t>(count)));
        return count;
    }
    int sync() override {
        log_ += pending_;
        pending_.clear();
        return 0;
    }

  private:
    void record(std::string_view bytes) {
        written_ += bytes;
        (buffered_ ? pending_ : log_) += bytes;
    }

    std::string& log_;
    bool buffered_;
    std::string written_;
    std::string pending_;
};

// A sink whose every write fails, as standard output on a full disk.
class FailingBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type /*c*/) override { return traits_type::eof(); }
    std::streamsize xsputn(const char* /*bytes*/, std::streamsize /*count*/) override { return 0; }
};

struct CommandLineRun {
    std::string standardOutput;
    std::string standardError;
    std::string log; // both streams in the order they reached it
    int exitCode = -1;
};

inline CommandLineRun runCommandLineCapturing(const CommandTable& commands, const CLIArguments& arguments,
                                              const std::filesystem::path& currentFolder = "/tmp") {
    CommandLineRun run;
    RecordingBuffer outputBuffer(run.log, true);
    RecordingBuffer errorBuffer(run.log, false);
    std::ostream output(&outputBuffer);
    std::ostream error(&errorBuffer);
    CLIContext context{currentFolder, output};
    run.exitCode = runCommandLine(arguments, context, error, commands);
    run.standardOutput = outputBuffer.written();
    run.standardError = errorBuffer.written();
    return run;
}

} // namespace zentik::cli
