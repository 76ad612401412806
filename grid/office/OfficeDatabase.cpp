#include "grid/office/OfficeDocuments.h"
#include "grid/office/OfficePackage.h"

#include <glib.h>
#include <mdbsql.h>

#include <unistd.h>

#include <cstdio>

namespace office {

namespace {

// Rows are fetched one ahead so Eof is known before the caller reads.
class MdbRecordSet : public RecordSet {
public:
    explicit MdbRecordSet(MdbSQL* sql) : FSql(sql)
    {
        for (unsigned int i = 0; i < sql->num_columns; ++i) {
            auto* col = static_cast<MdbSQLColumn*>(g_ptr_array_index(sql->columns, i));
            FNames.push_back(col && col->name ? col->name : "");
        }
        Fetch();
    }
    ~MdbRecordSet() override
    {
        mdb_sql_reset(FSql);
        mdb_sql_exit(FSql);
    }
    int FieldCount() const override { return static_cast<int>(FNames.size()); }
    std::string FieldName(int i) const override { return i >= 0 && i < FieldCount() ? FNames[i] : ""; }
    int RecordCount() const override { return -1; }
    bool Eof() const override { return FEof; }
    std::string Value(int i) const override { return i >= 0 && static_cast<size_t>(i) < FRow.size() ? FRow[i] : ""; }
    void MoveNext() override { Fetch(); }

private:
    void Fetch()
    {
        FRow.clear();
        if (FEof || !FSql->cur_table || !mdb_sql_fetch_row(FSql, FSql->cur_table)) {
            FEof = true;
            return;
        }
        for (unsigned int i = 0; i < FSql->num_columns; ++i) {
            auto* v = static_cast<const char*>(g_ptr_array_index(FSql->bound_values, i));
            FRow.push_back(v ? v : "");
        }
    }

    MdbSQL* FSql;
    std::vector<std::string> FNames;
    std::vector<std::string> FRow;
    bool FEof = false;
};

}  // namespace

std::unique_ptr<RecordSet> QueryDatabase(const std::string& fileName, const std::string& sql)
{
    // The library opens missing files with a message of its own on stderr, and would wait on a FIFO: we open and
    // check the file, and the library opens that same file through our descriptor, never the name again.
    const int fd = detail::OpenReadFile(fileName);
    MdbSQL* s = mdb_sql_init();
    if (!s) {
        close(fd);
        throw OpenError("Cannot open " + fileName);
    }
    std::string name = detail::DescriptorPath(fd);
    const bool opened = mdb_sql_open(s, name.data()) != nullptr;
    close(fd);
    // A file that opens but has no readable table catalogue is no database either.
    if (!opened || !s->mdb->catalog || s->mdb->num_catalog == 0) {
        mdb_sql_exit(s);
        throw OpenError("Cannot open " + fileName);
    }
    if (!mdb_sql_run_query(s, sql.c_str()) || mdb_sql_has_error(s)) {
        std::string msg = mdb_sql_has_error(s) ? mdb_sql_last_error(s) : "query failed";
        mdb_sql_reset(s);
        mdb_sql_exit(s);
        throw FormatError(msg);
    }
    return std::make_unique<MdbRecordSet>(s);
}

}  // namespace office
