#pragma once
// The keys of the configuration's repeated elements. An element of such a list takes its slot from one attribute,
// its "index", found by name wherever it stands among the element's attributes; every other attribute is read by
// its name too, so the order of the attributes means nothing (canonical XML and many tools sort them by name).
// A key that is there but is no whole decimal number ("1abc", "0x1", "1.0", "") refuses the whole document; a
// whole number outside the list's slots refuses it for the lists that say so and otherwise leaves the element
// unread; an element without the key is slot 0.
#include "config/XMLUtility.h"

#include <QString>

enum class KeyRead { Slot, Outside, Refused };

// The slot (0 to count - 1) of element e by its attribute key.
KeyRead ReadElementKey(XmlNode e, const char *key, int count, int *slot);

// Why the keyed elements of the document rooted at root cannot be read (empty when they can): the first element
// whose key refuses the document, named by its path from the root, with the key's value.
QString CheckElementKeys(XmlNode root);
