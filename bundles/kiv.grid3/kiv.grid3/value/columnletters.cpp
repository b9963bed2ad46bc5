/*
 * Builds the letters from the right: 28 gives "B", then "A".
 */
#include "kiv.grid3/value/columnletters.h"

QString columnLetters(int column) {
    QString letters;
    for (long long n = column; n > 0; n = (n - 1) / 26) {
        letters.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
    }
    return letters;
}
