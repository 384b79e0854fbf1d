#pragma once

#include <QString>

// What a browser window does with the text of its address box: an address goes to the
// view as it stands; words go to a search site as its query.
namespace page {

// The search sites of the selector, by the caption it shows.
inline constexpr const char* kSearchSites[3] = {"Google", "Baidu", "msn"};

// Words, not an address:
// - text starting with "?" (a search whatever follows);
// - text with a blank inside it, unless it names a scheme or a file of this machine;
// - a single word with no dot, colon or slash, other than "localhost";
// - text the toolkit cannot make into an address.
// An empty text, an address with a scheme (mailto:, about:, view-source: included),
// host:port, a bracketed IPv6 address and a file path are addresses.
bool isSearchWords(const QString& typed);

// The words searched for: the text without its leading "?", trimmed.
QString searchWords(const QString& typed);

// The address that asks the site named `siteCaption` (one of kSearchSites; any other
// name asks the first) for `words`, percent-encoded.
QString searchAddress(const QString& siteCaption, const QString& words);

// What the view is given for `typed`: the text itself when it is an address, otherwise
// the search site's query for its words.
QString addressFor(const QString& typed, const QString& siteCaption);

// An address as the user would type its start: without its scheme, its "//" and a
// leading "www.", in lower case.
QString typedForm(const QString& address);

}  // namespace page
