#pragma once

// What a shared library of the suite publishes. The libraries build with hidden visibility, so a
// class or function stays inside its library unless its declaration carries KIV_API.
#define KIV_API __attribute__((visibility("default")))
