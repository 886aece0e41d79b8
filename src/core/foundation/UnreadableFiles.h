#pragma once
// The program's own files that do not read whole (its preferences, the favourites): each is moved
// aside, beside itself, under a name that says so, before anything is written at its place, so
// the user's only copy of what it held is never written over; and the user is told once, by the
// window layer, which takes the notes when it can show them without holding up what it is doing.
#include "foundation/xmlmember.h"

#include <QList>
#include <QString>

class LoadIssues;

struct SetAsideFile {
    QString path; // where the file was
    QString aside; // where it is now; empty when it could not be moved, and is then left as it is
    QString outcome; // what the program goes on with instead, in the user's words
};

// "<name> (illisible <yyyy-MM-dd>).<ext>" in the file's folder, on today's date, numbered when a
// file of that name is there already: never the name of another file.
QString unreadableFileAsideName(const QString& path);
// Moves the file to unreadableFileAsideName and notes it, with what was wrong (logged) and the
// outcome, for the user to be told. The new path; empty when the move failed: the caller must
// then write nothing at the file's place.
QString setUnreadableFileAside(const QString& path, const LoadIssues& issues, const QString& outcome);
// The root of the file, which must be named rootName, with only the records read whole: from a
// file damaged after its start (cut short) the damaged record and all after it are taken off. A
// root of another name (the file's start lost, its first record taken for the root) gives nothing.
// Every fault is noted in issues; none when the file reads whole or is missing.
pugi::xml_node loadRecordsReadWhole(const QString& path, const char* rootName, XmlDocPtr* document, LoadIssues* issues);

// The notes not told yet, oldest first; taking them empties the list.
QList<SetAsideFile> takeSetAsideFiles();
bool hasSetAsideFiles();
// The alert's text for the notes: one paragraph a file, naming it, where it is now and the outcome.
QString describeSetAsideFiles(const QList<SetAsideFile>& files);
