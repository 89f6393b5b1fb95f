/*
 * Turns the command line into one action, help, content check or game, and its outcome into an
 * exit code: 2 for arguments that fail to parse, 1 for an exception from the check or game.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "command_line.h"
#include "game/authoring/content_problems.h"
#include "game_app.h"

int main(int argc, char** argv) {
    QuietFox::CommandLine cl;
    try {
        cl = QuietFox::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const QuietFox::CommandLineError& e) {
        std::fprintf(stderr, "quietfox: %s\n", e.what());
        return 2;
    }
    if (cl.help) {
        std::fputs(QuietFox::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    try {
        if (cl.checkContent)
            return QuietFox::CheckContent();
        return QuietFox::RunGame(cl);
    } catch (const Game::Authoring::ContentError& e) {
        // No newline is added between the two parts, so the message must end its own last line.
        std::fprintf(stderr, "%squietfox: the game's content has problems (see above)\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quietfox: %s\n", e.what());
        return 1;
    }
}
