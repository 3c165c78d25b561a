/*
 * Turns the process arguments, current folder and standard streams into what the command code
 * takes, and returns its exit code.
 */
#include "ZentikCLI/Entry.hpp"

#include <filesystem>
#include <iostream>
#include <system_error>

int main(int argc, char** argv) {
    zentik::cli::CLIArguments arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.emplace_back(argv[index]);
    }
    std::error_code error;
    std::filesystem::path currentFolder = std::filesystem::current_path(error);
    // The error-code overload does not throw when the folder cannot be determined; the run
    // continues with an empty path.
    if (error) {
        currentFolder.clear();
    }
    zentik::cli::CLIContext context{currentFolder, std::cout};
    const int exitCode = zentik::cli::main(arguments, context, std::cerr);
    std::cout.flush();
    return exitCode;
}
