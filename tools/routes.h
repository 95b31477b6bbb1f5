// routes.h: the level routes: the controls held from a level's Start to its Exit, step by step.
#ifndef VX_ROUTES_H
#define VX_ROUTES_H

#include <string>
#include <vector>

// One step of a route: the controls held, and for how many frames.
struct route_step {
    int left, right, up, down, jump, fire;
    int frames;
    int line;               // in the route file, for messages
};

// One line: control words (left right up down jump fire, or "none") and a
// frame count last. Returns 0 and sets *error when the line is not a step.
int parse_route_line(const std::string &text, int line, route_step *s, std::string *error);

// The steps of a route file: blank lines and text after '#' are skipped.
// Returns 0 and sets *error on a file that can't be read or a bad line.
int read_route(const std::string &path, std::vector<route_step> *steps, std::string *error);

#endif
