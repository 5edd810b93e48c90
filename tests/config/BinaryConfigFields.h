#pragma once
// Every value of a binary configuration image, one by one: an image whose every value differs from the others (so
// a field read into its neighbour's place, or two fields swapped, shows), and a comparison of two images that
// names each field that differs.
#include "config/BinaryConfigImage.h"

#include <QString>

#include <cstdint>
#include <string>

namespace binary_config_test {

using namespace binary_config;

// What a walk over two images does with each value. Data values are the file's contents; shape values (counts,
// the modes that decide which fields follow) keep the image's layout and are only compared.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Value(const std::string &name, int64_t &a, const int64_t &b, int bits, bool isSigned) = 0;
    virtual void Value(const std::string &name, double &a, const double &b, bool isFloat) = 0;
    virtual void Value(const std::string &name, QString &a, const QString &b) = 0;
    // terminated: a text field whose last byte the reader always makes NUL.
    virtual void Bytes(const std::string &name, uint8_t *a, const uint8_t *b, int count, bool terminated) = 0;
    virtual void Shape(const std::string &name, int64_t a, int64_t b) = 0;
};

// Walks every value the newest version carries, of a and b side by side (a may be written, b is only read).
void WalkImage(Image &a, const Image &b, FieldVisitor &v);

// The builder's full image of the version with every data value distinct (numbers counted up from a start, texts
// "t<number>"); dataBitMode chooses the frame trigger's data-bit form (else its pattern form).
Image DistinctImage(const char *version, bool dataBitMode = false);

// The distinct image made loadable: the two checks a file must pass before anything is applied (a buffer size the
// program takes, a device address), and no file the load would look for (no database, no LIN description file).
Image LoadableDistinctImage(const char *version);

// Fails the test once per field of actual that differs from expected, naming it.
void ExpectSameFields(const Image &expected, const Image &actual);

} // namespace binary_config_test
