// Several statements of one text prepared and run as one.
#include "runtime/statement_list.h"

#include "runtime/dialect.h"
#include "runtime/errors.h"

#include <memory>
#include <vector>

namespace {

// Runs the statements of one text as a single backend statement. prepare_text splits the text and
// prepares every piece before any of them runs, then hands them to the list, which owns them.
// Binding counts placeholders through all the pieces, and one step runs the whole list to its end.
// Since a list yields no rows, its column and cursor answers are fixed and empty.
class statement_list : public backend_statement {
  public:
    explicit statement_list(std::vector<std::unique_ptr<backend_statement>> parts)
        : parts_(std::move(parts)) {
        for (auto& p : parts_)
            count_ += p->parameter_count();
    }
    int parameter_count() override { return count_; }
    int bind(int index, const cell& value, bool copy) override {
        // Turns the running placeholder number into one local to its statement. With statements of
        // 2 and 3 placeholders, index 3 passes the first (3 - 2 = 1) and binds index 1 of the
        // second.
        for (auto& p : parts_) {
            int n = p->parameter_count();
            if (index < n) return p->bind(index, value, copy);
            index -= n;
        }
        return err_host_count;
    }
    int step(rt_failure* failure) override {
        changes_ = 0;
        serial_ = 0;
        for (auto& p : parts_) {
            int rc;
            // A result of 1 means there is more to do, so each statement is stepped until it ends
            // or fails.
            while ((rc = p->step(failure)) == 1) {
            }
            // The statements after a failed one do not run, and nothing here undoes those before
            // it.
            if (rc < 0) return rc;
            changes_ += p->changed_rows();
            // Keeps the last nonzero serial, so an insert's value survives a later statement that
            // produced none.
            if (p->serial_value() != 0) serial_ = p->serial_value();
        }
        return 0;
    }
    int column_count() override { return 0; }
    cell column(int) override { return cell(); }
    column_decl declared(int) override { return column_decl(); }
    const char* column_name(int) override { return ""; }
    void reset() override {
        for (auto& p : parts_)
            p->reset();
    }
    bool returns_rows() override { return false; }
    long changed_rows() override { return changes_; }
    long serial_value() override { return serial_; }
    bool hidden_row_id() override { return false; }
    const std::string& current_of() override { return none_; }

  private:
    std::vector<std::unique_ptr<backend_statement>> parts_;
    int count_ = 0;
    long changes_ = 0;
    long serial_ = 0;
    std::string none_;
};

// The leading words of a statement, for the text of a refusal.
std::string leading(const std::string& s) {
    // Leading blanks are skipped only to find where the word ends; they stay in the result. A text
    // without a closing blank or parenthesis is returned whole.
    size_t end = s.find_first_of(" \t\n(", s.find_first_not_of(" \t\n"));
    return s.substr(0, end == std::string::npos ? s.size() : end);
}

} // namespace

backend_statement* prepare_text(backend_connection& db, const std::string& text,
                                rt_failure* failure, bool row_id) {
    std::vector<std::string> texts = dialect_split(text);
    // row_id matters only on this path; the statements of a list are prepared without it.
    if (texts.size() <= 1) return db.prepare(text, failure, row_id);
    std::vector<std::unique_ptr<backend_statement>> parts;
    for (const std::string& s : texts) {
        dialect_result d = dialect_translate(s);
        if (d.action == dialect_result::create_database ||
            d.action == dialect_result::drop_database) {
            failure->code = err_syntax;
            failure->text = leading(s);
            return nullptr;
        }
        std::unique_ptr<backend_statement> st(db.prepare(s, failure));
        if (!st) return nullptr;
        if (st->returns_rows() || !st->current_of().empty()) {
            failure->code = err_syntax;
            failure->text = leading(s);
            return nullptr;
        }
        parts.push_back(std::move(st));
    }
    // The caller owns the returned list. On the early returns above, the statements prepared so
    // far are freed with parts.
    return new statement_list(std::move(parts));
}
