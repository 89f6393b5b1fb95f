/*
 * Turns the collected problems into text, in the order they were added.
 */
#include "game/authoring/content_problems.h"

namespace Game::Authoring {

std::string ContentProblems::Report() const {
    std::string out;
    for (const auto& p : problems_) {
        out += p.file;
        out += ": ";
        out += p.location.empty() ? std::string("(file)") : p.location;
        out += ": ";
        out += p.reason;
        out += '\n';
    }
    return out;
}

// Searches the raw location: a whole-file problem reads "file: : reason" here, without the
// "(file)" that Report puts in.
bool ContentProblems::Mentions(const std::string& fragment) const {
    for (const auto& p : problems_)
        if ((p.file + ": " + p.location + ": " + p.reason).find(fragment) != std::string::npos)
            return true;
    return false;
}

}  // namespace Game::Authoring
