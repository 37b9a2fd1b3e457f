// Level compiler: turns the map text files of assets/levels/ into constant
// id tables for the game.
//
// Map file format:
//   # comments and blank lines are ignored (outside the grid)
//   level LV_CITY_1 0        which level (a Level::LevelName) and which of its maps
//   size 224 16              width and height in blocks
//   legend                   one line per character: the character, then its block id
//                            (not '#', which starts a comment)
//   = 66
//   end
//   grid                     then exactly `height` rows of exactly `width` characters;
//   ....                     ' ' and '.' are empty cells unless the legend says otherwise
//   sprites                  optional: the map has a sprite grid; one line per sprite:
//   1 27 12                  sprite id, column, row
//
// Usage: level_compiler OUTPUT.cpp MAP.txt...
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    struct MapSource
    {
        std::string file;
        std::string level;
        int map = -1;
        int width = 0;
        int height = 0;
        std::vector<int> blocks;
        bool has_sprites = false;
        std::vector<int> sprites;
    };

    bool fail(const std::string& file, int line, const std::string& what)
    {
        std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, what.c_str());
        return false;
    }

    bool parse(const std::string& file, MapSource& out)
    {
        std::ifstream in(file);
        if (!in)
            return fail(file, 0, "cannot open");
        out.file = file;
        std::map<char, int> legend = { { '.', 0 }, { ' ', 0 } };
        enum class Section { HEADER, LEGEND, GRID, SPRITES } section = Section::HEADER;
        int row = 0;
        std::string line;
        int n = 0;
        while (std::getline(in, line))
        {
            ++n;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (section == Section::GRID)
            {
                if (static_cast<int>(line.size()) != out.width)
                    return fail(file, n, "grid row is " + std::to_string(line.size()) + " wide, not " + std::to_string(out.width));
                for (char c : line)
                {
                    auto it = legend.find(c);
                    if (it == legend.end())
                        return fail(file, n, std::string("character '") + c + "' is not in the legend");
                    out.blocks.push_back(it->second);
                }
                if (++row == out.height)
                    section = Section::HEADER;
                continue;
            }
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream words(line);
            if (section == Section::LEGEND)
            {
                if (line == "end")
                {
                    section = Section::HEADER;
                    continue;
                }
                int id = 0;
                std::istringstream rest(line.substr(1));
                if (line.size() < 3 || line[1] != ' ' || !(rest >> id))
                    return fail(file, n, "expected 'C ID' in the legend");
                legend[line[0]] = id;
                continue;
            }
            if (section == Section::SPRITES)
            {
                int id = 0, column = 0, r = 0;
                if (!(words >> id >> column >> r))
                    return fail(file, n, "expected 'ID COLUMN ROW'");
                if (column < 0 || column >= out.width || r < 0 || r >= out.height)
                    return fail(file, n, "sprite outside the map");
                out.sprites[r * out.width + column] = id;
                continue;
            }
            std::string keyword;
            words >> keyword;
            if (keyword == "level")
            {
                if (!(words >> out.level >> out.map))
                    return fail(file, n, "expected 'level NAME MAP'");
            }
            else if (keyword == "size")
            {
                if (!(words >> out.width >> out.height) || out.width <= 0 || out.height <= 0)
                    return fail(file, n, "expected 'size W H'");
            }
            else if (keyword == "legend")
                section = Section::LEGEND;
            else if (keyword == "grid")
            {
                if (out.width <= 0)
                    return fail(file, n, "'grid' before 'size'");
                section = Section::GRID;
            }
            else if (keyword == "sprites")
            {
                out.has_sprites = true;
                out.sprites.assign(static_cast<std::size_t>(out.width * out.height), 0);
                section = Section::SPRITES;
            }
            else
                return fail(file, n, "unknown line");
        }
        if (out.level.empty() || out.map < 0)
            return fail(file, n, "no 'level' line");
        if (row != out.height)
            return fail(file, n, "the grid has " + std::to_string(row) + " rows, not " + std::to_string(out.height));
        return true;
    }

    void writeArray(std::ostream& out, const std::string& name, const std::vector<int>& values)
    {
        out << "const int " << name << "[] = {";
        for (std::size_t i = 0; i < values.size(); ++i)
            out << (i % 32 == 0 ? "\n    " : " ") << values[i] << ',';
        out << "\n};\n";
    }
}

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp MAP.txt...\n", argv[0]);
        return 2;
    }
    std::vector<MapSource> maps;
    for (int i = 2; i < argc; ++i)
    {
        MapSource source;
        if (!parse(argv[i], source))
            return 1;
        for (const MapSource& other : maps)
            if (other.level == source.level && other.map == source.map)
            {
                fail(source.file, 0, "map " + std::to_string(source.map) + " of " + source.level + " is also in " + other.file);
                return 1;
            }
        maps.push_back(std::move(source));
    }

    std::ostringstream out;
    out << "// Written by tools/level_compiler.cpp from assets/levels/; do not edit.\n"
        << "#include \"world/level_tables.hpp\"\n\nnamespace LevelTables\n{\nnamespace\n{\n";
    for (const MapSource& m : maps)
    {
        const std::string name = m.level + "_" + std::to_string(m.map);
        writeArray(out, name + "_blocks", m.blocks);
        if (m.has_sprites)
            writeArray(out, name + "_sprites", m.sprites);
    }
    out << "}\n\nconst MapGrid GRIDS[] = {\n";
    for (const MapSource& m : maps)
    {
        const std::string name = m.level + "_" + std::to_string(m.map);
        out << "    { Level::" << m.level << ", " << m.map << ", " << m.width << ", " << m.height << ", "
            << name << "_blocks, " << m.blocks.size() << ", "
            << (m.has_sprites ? name + "_sprites" : std::string("nullptr")) << ", "
            << (m.has_sprites ? m.sprites.size() : 0) << " },\n";
    }
    if (maps.empty())
        out << "    { Level::LV_LIMIT, -1, 0, 0, nullptr, 0, nullptr, 0 },\n";
    out << "};\n\nconst int GRID_COUNT = " << maps.size() << ";\n\n"
        << "const MapGrid* find(Level::LevelName level, int map)\n{\n"
        << "    for (int i = 0; i < GRID_COUNT; ++i)\n"
        << "        if (GRIDS[i].level == level && GRIDS[i].map == map)\n"
        << "            return &GRIDS[i];\n"
        << "    return nullptr;\n}\n}\n";

    std::ofstream file(argv[1]);
    file << out.str();
    return file ? 0 : 1;
}
