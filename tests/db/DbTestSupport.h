#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/db/Database.h"

namespace kavorin::db::test {

// A fresh database file in a temporary folder, removed afterwards.
class TempDb : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("kv_db_" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        db = Database::Create(dir_ / "test.db");
    }
    void TearDown() override {
        db.Close();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    Database db;
};

}  // namespace kavorin::db::test
