/*
 * Builds the argument lists and the process request for running Git, without running anything
 * itself. Commit arguments extend the identity arguments, and the request puts any such list
 * behind the program name and adds the environment changes.
 */
#include "DuzaziDurOred/Git/GitConventions.hpp"

namespace zentik::git_conventions {

namespace {

void addSetting(std::vector<std::string>& arguments, std::string_view key, std::string_view value) {
    arguments.emplace_back("-c");
    // Key and value form one argument, as in `-c` followed by `user.name=Zentik`, so a space in
    // the value needs no quoting.
    arguments.push_back(std::string(key) + "=" + std::string(value));
}

} // namespace

std::vector<std::string> identityArguments() {
    std::vector<std::string> arguments;
    addSetting(arguments, "user.name", identityName);
    addSetting(arguments, "user.email", identityEmail);
    addSetting(arguments, "author.name", identityName);
    addSetting(arguments, "author.email", identityEmail);
    addSetting(arguments, "committer.name", identityName);
    addSetting(arguments, "committer.email", identityEmail);
    return arguments;
}

std::vector<std::string> commitArguments(std::string_view message) {
    // The settings must stay in front: after `commit`, Git would read `-c` as an option of that
    // subcommand.
    std::vector<std::string> arguments = identityArguments();
    arguments.emplace_back("commit");
    arguments.emplace_back("-m");
    arguments.emplace_back(message);
    return arguments;
}

ProcessRequest gitProcessRequest(const std::vector<std::string>& arguments,
                                 const std::filesystem::path& workingFolder) {
    ProcessRequest request;
    request.program = std::string(launcherProgram);
    // One extra place for `git` itself, which is the first argument because the program started is
    // `env`.
    request.arguments.reserve(arguments.size() + 1);
    request.arguments.emplace_back(gitProgram);
    request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
    request.workingFolder = workingFolder;
    request.setVariables.emplace_back(std::string(literalPathspecsVariable), "1");
    request.removedVariables.assign(removedVariables.begin(), removedVariables.end());
    request.standardError = StandardErrorHandling::capture;
    return request;
}

} // namespace zentik::git_conventions
