#include "ZentikCLI/Options.hpp"

#include <algorithm>

namespace zentik::cli {

CLIOptions parseOptions(const CLIArguments& arguments) {
    CLIOptions options;
    std::size_t index = 0;
    while (index < arguments.size()) {
        const std::string& argument = arguments[index];
        if (argument.starts_with("--") && index + 1 < arguments.size()) {
            options.insert_or_assign(argument.substr(2), arguments[index + 1]);
            index += 2;
        } else {
            index += 1;
        }
    }
    return options;
}

bool hasFlag(const CLIArguments& arguments, CLIFlag flag) {
    return std::find(arguments.begin(), arguments.end(), toText(flag)) != arguments.end();
}

} // namespace zentik::cli
