// test_main.cpp: starts the library headless once for all tests; the scratch folders.
#include "tests/test_util.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

void ScratchFolder::SetUp()
{
    // The starting folder is kept so that TearDown can go back to it before the scratch folder is
    // deleted.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_dir = cwd;
    // mkdtemp replaces the XXXXXX in place, so the template must be a writable array. After chdir,
    // level paths such as LEVELS/LEVEL007.VXL resolve inside the new folder.
    char tmpl[] = "/tmp/vxtest.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    ASSERT_EQ(chdir(tmpl), 0);
    std::filesystem::create_directory("LEVELS");
    messages_silenced = 1;
    // The message record is reset so that tests can compare last_message with what their own calls
    // produced.
    last_message[0] = '\0';
    message_count = 0;
    clear_level();
}

void ScratchFolder::TearDown()
{
    clear_level();
    // A failed chdir is reported but the scratch folder is still removed.
    if (chdir(old_dir.c_str()) != 0)
        ADD_FAILURE() << "can't return to " << old_dir;
    std::filesystem::remove_all(dir);
}

std::vector<std::string> read_lines(const std::string &path)
{
    std::vector<std::string> lines;
    // Binary mode keeps a '\r' before '\n' in each line, and the number tests strip it themselves.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

void write_lines(const std::string &path, const std::vector<std::string> &lines, const char *eol)
{
    std::ofstream out(path, std::ios::binary);
    for (const std::string &l : lines)
        out << l << eol;
}

std::string read_bytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_bytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The library is started without a display once, before any test runs; if that fails, no test
    // runs and the program returns 1.
    if (!platform_init_headless()) {
        fprintf(stderr, "can't start the library headless\n");
        return 1;
    }
    messages_silenced = 1;
    return RUN_ALL_TESTS();
}
