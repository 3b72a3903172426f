/*
 * Parses the options, then runs the app unless parsing returned an exit code.
 */
#include "app/Options.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::parseOptions(argc, argv, options)) return *code;
    return app::run(options);
}
