#pragma once
// The entry points of a bundle library made with the kit:
//
//   #include "kiv/kit/entry.h"
//   void declareBundle(kiv::kit::BundleBuilder& bundle) { ... }
//   KIV_BUNDLE(declareBundle)
//
// defines the exported startBundle, runBundle and stopBundle the runtime resolves, and
// kivBundleDeclaration, through which the build's generator reads the declaration.

#include "kiv/kit/builder.h"
#include "kiv/kit/frame.h"

#define KIV_BUNDLE_EXPORT extern "C" __attribute__((visibility("default")))

#define KIV_BUNDLE(declare)                                     \
    KIV_BUNDLE_EXPORT int startBundle(::kiv::IBundle* bundle) { \
        return ::kiv::kit::startBundle(bundle, &declare);       \
    }                                                           \
    KIV_BUNDLE_EXPORT int runBundle(::kiv::IBundle*) {          \
        return ::kiv::kit::runBundle();                         \
    }                                                           \
    KIV_BUNDLE_EXPORT void stopBundle() {                       \
        ::kiv::kit::stopBundle();                               \
    }                                                           \
    KIV_BUNDLE_DECLARATION(declare)

// Only the generator's accessor, for a library that writes its entry points itself.
#define KIV_BUNDLE_DECLARATION(declare)                                             \
    KIV_BUNDLE_EXPORT const ::kiv::kit::BundleDeclaration* kivBundleDeclaration() { \
        return &::kiv::kit::declaration(&declare);                                  \
    }
