// routes.cpp: reads the level routes (levelNNN.route) into steps of held controls.
#include "tools/routes.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

// Sets the control a word names; 0 when the word is no control.
static int hold_named_control(route_step *s, const std::string &word)
{
    // Each word maps through a member pointer to its own flag. The match is exact, so "Left" is
    // not a control.
    struct { const char *name; int route_step::*flag; } names[] = {
        { "left", &route_step::left }, { "right", &route_step::right },
        { "up", &route_step::up }, { "down", &route_step::down },
        { "jump", &route_step::jump }, { "fire", &route_step::fire },
    };
    for (const auto &n : names)
        if (word == n.name) {
            s->*n.flag = 1;
            return 1;
        }
    // "none" is accepted but sets no flag, so "none 20" holds nothing for 20 frames.
    return word == "none";
}

int parse_route_line(const std::string &text, int line, route_step *s, std::string *error)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    *s = route_step{};
    s->line = line;
    char *end = NULL;
    // With fewer than two words, frames is 0 and end stays NULL. The frames < 1 test fails first,
    // so *end is never read. Example: "left 30x" stops end at 'x' and is rejected.
    long frames = words.size() < 2 ? 0 : strtol(words.back().c_str(), &end, 10);
    if (frames < 1 || frames > 100000 || *end != '\0') {
        *error = "line " + std::to_string(line) + ": want controls then a frame count";
        return 0;
    }
    s->frames = (int)frames;
    // Every word but the last must be a control. A repeated word only sets its flag again.
    for (size_t k = 0; k + 1 < words.size(); k++)
        if (!hold_named_control(s, words[k])) {
            *error = "line " + std::to_string(line) + ": no control \"" + words[k] + "\"";
            return 0;
        }
    return 1;
}

int read_route(const std::string &path, std::vector<route_step> *steps, std::string *error)
{
    std::ifstream in(path);
    if (!in) {
        *error = "can't read " + path;
        return 0;
    }
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        line++;
        // find returns npos when there is no '#', and substr then keeps the whole line.
        text = text.substr(0, text.find('#'));
        // Blank lines, including a lone CR left by CR LF endings, are skipped but still counted,
        // so error line numbers match the file.
        if (text.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        route_step s;
        // The first bad line stops reading. Steps pushed before it stay in *steps.
        if (!parse_route_line(text, line, &s, error))
            return 0;
        steps->push_back(s);
    }
    return 1;
}
