#pragma once
// Each suite runs once on SQLite and once on PostgreSQL, against a real server process.
#include <gtest/gtest.h>

#include <memory>

#include "Support.h"

namespace vtc::test {

class ServerTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override { server_ = std::make_unique<Server>(GetParam(), Settings()); }
    virtual std::map<std::string, std::string> Settings() const { return {}; }
    Server& server() { return *server_; }
    Client client() const { return server_->client(); }

    std::unique_ptr<Server> server_;
};

#define VT_ON_BOTH_STORES(Suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(Sqlite, Suite, ::testing::Values(::vtc::test::Backend::Sqlite)); \
    INSTANTIATE_TEST_SUITE_P(Postgres, Suite, ::testing::Values(::vtc::test::Backend::Postgres))

}  // namespace vtc::test
