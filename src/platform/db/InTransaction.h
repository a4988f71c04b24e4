#pragma once
// A piece of work of an engine in one transaction. Part of the database layer.

#include <functional>

#include "platform/db/DbError.h"
#include "platform/db/Engine.h"

namespace kavorin::db {

// Runs `work` in a transaction of the one writer (Engine::Begin): committed when it ends, rolled
// back when it throws.
inline void InTransaction(Engine& engine, const std::function<void()>& work) {
    engine.Begin();
    try {
        work();
        engine.Commit();
    } catch (...) {
        try {
            engine.Rollback();
        } catch (const DbError&) {
        }
        throw;
    }
}

}  // namespace kavorin::db
