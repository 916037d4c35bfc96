// The fixture tables of the import and quick-form tests.
#pragma once
#include <filesystem>

// CUST.DBF, people.dbf with its memo file, and wide.dbf, copied into the
// working directory.
inline void CopyTableFixtures() {
  for (const char* f : {"CUST.DBF", "people.dbf", "people.dbt", "wide.dbf"})
    std::filesystem::copy_file(std::filesystem::path(TALVOR_SOURCE_DIR) / "tests/toolkit/fixtures" / f, f);
}
