/*
 * Names the right by its trimmed caption in the refusal message; an unlisted number gets a general
 * one.
 */
#include "program/Rights.h"

#include "common/Utf8.h"

namespace kavorin::program {

std::string NoRightMessage(int n) {
    for (const RightInfo& r : kRightsList)
        if (r.number == n) return common::Trimmed(r.caption) + " İçin Yetkiniz Yok...";
    return "Bu İşlem İçin Yetkiniz Yok...";
}

}  // namespace kavorin::program
