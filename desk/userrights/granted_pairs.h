#pragma once

#include <QString>

// The rights and groups the rights editor grants, as pair lists (caption,
// identifier). Pairs are told apart by their identifier, never by the
// caption: captions pass through the translation layer and differ from one
// interface language to the next, identifiers are what the Strings table
// keeps (STR2) and what the guarded forms ask for.
namespace velmora::database {
class TIBData;
class TvmStrHolder;
}  // namespace velmora::database

namespace velmora::desk {

// The position of the identifier in Holder.Strings2 ignoring case; -1.
int indexOfIdentifier(const database::TvmStrHolder& Holder, const QString& Identifier);

// Appends pair Index of Source to Target unless Target holds its identifier.
void copyUnlessGranted(const database::TvmStrHolder& Source, int Index, database::TvmStrHolder& Target);

// A loaded profile as the system's rights: each line whose identifier is in
// All, with All's caption (the caption of the interface language now shown);
// lines of unknown identifiers and repeated identifiers are left out.
database::TvmStrHolder matchProfileToSystemRights(const database::TvmStrHolder& Profile,
                                                  const database::TvmStrHolder& All);

// Makes the Strings rows of Object and Id exactly the pairs of Wanted: rows
// whose identifier (STR2) is missing there are inserted (STR1 caption, STR2
// identifier), rows whose identifier Wanted does not hold, or holds once more,
// are deleted. Inserts come first. Commits nothing itself: the caller runs it
// inside one unit of work so that a failure leaves the stored rows untouched.
void replaceGrantedPairs(database::TIBData& Strings, int Object, int Id, const database::TvmStrHolder& Wanted);

}  // namespace velmora::desk
