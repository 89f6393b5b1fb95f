#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace Game::Authoring {

/// One thing wrong with an authored content file.
struct ContentProblem {
    std::string file;      ///< path of the file, as given to the loader
    std::string location;  ///< JSON pointer into the file ("/bots/2/skin"), "" for the whole file
    std::string reason;
};

/// Every problem found while loading content; loading goes on after a problem so that one
/// run reports them all.
class ContentProblems {
  public:
    void Add(std::string file, std::string location, std::string reason) {
        problems_.push_back({std::move(file), std::move(location), std::move(reason)});
    }
    bool Empty() const { return problems_.empty(); }
    std::size_t Count() const { return problems_.size(); }
    const std::vector<ContentProblem>& All() const { return problems_; }
    /// One line per problem: "<file>: <location>: <reason>".
    std::string Report() const;
    /// Whether some problem's text contains `fragment` (for tests).
    bool Mentions(const std::string& fragment) const;

  private:
    std::vector<ContentProblem> problems_;
};

/// Raised when content cannot be used; `what()` holds the full report.
class ContentError : public std::runtime_error {
  public:
    explicit ContentError(const ContentProblems& problems)
        : std::runtime_error(problems.Report()), problems_(problems) {}
    const ContentProblems& Problems() const { return problems_; }

  private:
    ContentProblems problems_;
};

}  // namespace Game::Authoring
