// Creates the shipped empty database from the schema, and only when the file is not
// there yet: a database beside the program holds the user's records and is never
// replaced by a build or an install.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCHEMA.sql DATABASE\n", argv[0]);
        return 2;
    }
    const std::filesystem::path schemaPath = argv[1];
    const std::filesystem::path databasePath = argv[2];
    if (std::filesystem::exists(databasePath))
        return 0;

    std::ifstream schemaFile(schemaPath);
    if (!schemaFile) {
        std::fprintf(stderr, "cannot read %s\n", schemaPath.c_str());
        return 1;
    }
    std::stringstream schema;
    schema << schemaFile.rdbuf();

    std::filesystem::create_directories(databasePath.parent_path());
    // Built under a temporary name and renamed, so a failed build leaves no half database.
    const std::filesystem::path partial = databasePath.string() + ".partial";
    std::filesystem::remove(partial);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(partial.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* message = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, ("BEGIN;" + schema.str() + "COMMIT;").c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s: %s\n", databasePath.c_str(), message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        sqlite3_close(db);
        std::filesystem::remove(partial);
        return 1;
    }
    sqlite3_close(db);
    std::filesystem::rename(partial, databasePath);
    return 0;
}
