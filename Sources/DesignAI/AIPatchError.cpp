#include "DesignAI/AIPatchError.hpp"

#include <utility>

namespace zentik {

namespace {

struct Description {
    std::string operator()(const AIPatchError::InvalidJSON& error) const {
        return "AI patch could not be decoded: " + error.description;
    }
    std::string operator()(const AIPatchError::TargetNotFound& error) const {
        return "AI patch references missing target '" + error.id.rawValue() + "'.";
    }
    std::string operator()(const AIPatchError::CommentNotFound& error) const {
        return "AI patch references missing comment '" + error.id.rawValue() + "'.";
    }
    std::string operator()(const AIPatchError::InvalidStyle& error) const {
        return "AI patch has invalid style for '" + error.id.rawValue() + "': " + error.message;
    }
    std::string operator()(const AIPatchError::InvalidLayout& error) const {
        return "AI patch has invalid layout for '" + error.id.rawValue() + "': " + error.message;
    }
    std::string operator()(const AIPatchError::InvalidPayload& error) const {
        return "AI patch has invalid payload for '" + error.op + "': " + error.message;
    }
    std::string operator()(const AIPatchError::OperationFailed& error) const {
        std::string text = "AI patch operation " + std::to_string(error.index) + " '" + error.op + "' failed";
        if (error.targetId) {
            text += " for '" + error.targetId->rawValue() + "'";
        }
        return text + ": " + error.reason;
    }
    std::string operator()(const AIPatchError::EmptyPatch&) const {
        return "AI patch must contain at least one operation.";
    }
};

} // namespace

AIPatchError::AIPatchError(Value value) : Error(std::visit(Description{}, value)), value_(std::move(value)) {}

AIPatchError AIPatchError::invalidJSON(std::string description) {
    return AIPatchError(InvalidJSON{std::move(description)});
}

AIPatchError AIPatchError::targetNotFound(NodeID id) {
    return AIPatchError(TargetNotFound{std::move(id)});
}

AIPatchError AIPatchError::commentNotFound(CommentID id) {
    return AIPatchError(CommentNotFound{std::move(id)});
}

AIPatchError AIPatchError::invalidStyle(NodeID id, std::string message) {
    return AIPatchError(InvalidStyle{std::move(id), std::move(message)});
}

AIPatchError AIPatchError::invalidLayout(NodeID id, std::string message) {
    return AIPatchError(InvalidLayout{std::move(id), std::move(message)});
}

AIPatchError AIPatchError::invalidPayload(std::string op, std::string message) {
    return AIPatchError(InvalidPayload{std::move(op), std::move(message)});
}

AIPatchError AIPatchError::operationFailed(std::size_t index, std::string op, std::optional<NodeID> targetId,
                                           std::string reason) {
    return AIPatchError(OperationFailed{index, std::move(op), std::move(targetId), std::move(reason)});
}

AIPatchError AIPatchError::emptyPatch() {
    return AIPatchError(EmptyPatch{});
}

} // namespace zentik
