#pragma once

// A string-keyed hash table whose buckets are unbalanced binary search trees, with pluggable
// hash and compare functions and a bucket count fixed at creation. Removal alternates between
// putting a node's in-order successor and its predecessor in its place (the first removal uses
// the successor), so that a run of removals does not lean every tree the same way.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ka/base/exception.h"

namespace vx {

inline constexpr std::string_view kDuplicateHashEntryText = "Duplicate hash list entry: ";
inline constexpr std::string_view kInvalidHashNodeText = "Tried to remove invalid node: ";

class EHashList : public ka::Exception {
 public:
  using ka::Exception::Exception;
};

// A non-negative 32-bit hash of the bytes: h := (h shl 26) + (h shr 6) + (h xor byte) for each
// byte with wrapping arithmetic, the top bit cleared at the end.
int32_t HashString(std::string_view key);

// Ordinal comparison of the bytes as unsigned values; a prefix sorts before the longer text.
int CompareKeys(std::string_view a, std::string_view b);

using HashFunction = int32_t (*)(std::string_view key);
using CompareFunction = int (*)(std::string_view a, std::string_view b);

template <class Data>
class THashList {
 public:
  // Null functions select HashString and CompareKeys. Requires bucketCount >= 1.
  explicit THashList(int32_t bucketCount, HashFunction hash = nullptr,
                     CompareFunction compare = nullptr)
      : hash_(hash ? hash : HashString),
        compare_(compare ? compare : CompareKeys),
        buckets_(static_cast<size_t>(bucketCount)) {}
  ~THashList() { Clear(); }
  THashList(const THashList&) = delete;
  THashList& operator=(const THashList&) = delete;

  // Raises EHashList when the key is present.
  void Add(std::string_view key, Data data) {
    std::unique_ptr<Node>* link = Slot(key);
    if (*link) throw EHashList(std::string(kDuplicateHashEntryText) + std::string(key));
    *link = std::make_unique<Node>(std::string(key), std::move(data));
    ++count_;
  }

  // Removes the entry and hands its data back; raises EHashList when the key is absent.
  Data Remove(std::string_view key) {
    std::unique_ptr<Node>* link = Slot(key);
    if (!*link) throw EHashList(std::string(kInvalidHashNodeText) + std::string(key));
    std::unique_ptr<Node> node = std::move(*link);
    const bool predecessorTurn = deleteToggle_;
    deleteToggle_ = !deleteToggle_;
    *link = predecessorTurn
                ? Unlink(std::move(node->right), std::move(node->left), &Node::right, &Node::left)
                : Unlink(std::move(node->left), std::move(node->right), &Node::left, &Node::right);
    --count_;
    return std::move(node->data);
  }

  // The entry's data, or nullptr when the key is absent.
  Data* Find(std::string_view key) {
    Node* node = Slot(key)->get();
    return node ? &node->data : nullptr;
  }
  const Data* Find(std::string_view key) const { return const_cast<THashList*>(this)->Find(key); }

  // Calls callback(key, data) for the entries bucket by bucket, from bucket 0, and inside a
  // bucket in pre-order (a node, then its left subtree, then its right one) until it returns
  // false. The callback may change the data but not the list.
  template <class Callback>
  void ForEach(Callback&& callback) {
    std::vector<Node*> pending;
    for (std::unique_ptr<Node>& root : buckets_) {
      if (root) pending.push_back(root.get());
      while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (!callback(std::as_const(node->key), node->data)) return;
        if (node->right) pending.push_back(node->right.get());
        if (node->left) pending.push_back(node->left.get());
      }
    }
  }

  // Frees every entry without recursion, so that a degenerate tree cannot exhaust the stack.
  void Clear() {
    std::vector<std::unique_ptr<Node>> pending;
    for (std::unique_ptr<Node>& root : buckets_) {
      if (root) pending.push_back(std::move(root));
      while (!pending.empty()) {
        std::unique_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        if (node->left) pending.push_back(std::move(node->left));
        if (node->right) pending.push_back(std::move(node->right));
      }
    }
    count_ = 0;
  }

  int32_t Count() const { return count_; }
  int32_t BucketCount() const { return static_cast<int32_t>(buckets_.size()); }
  // The bucket a key lies in.
  int32_t BucketOf(std::string_view key) const {
    return static_cast<int32_t>(static_cast<uint32_t>(hash_(key)) % buckets_.size());
  }

 private:
  struct Node {
    Node(std::string k, Data d) : key(std::move(k)), data(std::move(d)) {}
    std::string key;
    Data data;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
  };
  using Link = std::unique_ptr<Node> Node::*;

  // The link that holds the key's node, or the empty link where it would go.
  std::unique_ptr<Node>* Slot(std::string_view key) {
    std::unique_ptr<Node>* link = &buckets_[static_cast<size_t>(BucketOf(key))];
    while (*link) {
      const int order = compare_(key, (*link)->key);
      if (order == 0) break;
      link = order < 0 ? &(*link)->left : &(*link)->right;
    }
    return link;
  }

  // What takes the place of a removed node with the subtrees near and far: for the successor
  // turn near is the left subtree and far the right one, with `toward` the left link (the
  // successor is the leftmost node of far); the predecessor turn is the mirror image.
  static std::unique_ptr<Node> Unlink(std::unique_ptr<Node> near, std::unique_ptr<Node> far,
                                      Link toward, Link away) {
    if (!far) return near;
    if (!((*far).*toward)) {
      (*far).*toward = std::move(near);
      return far;
    }
    Node* parent = far.get();
    while (((*parent).*toward).get()->*toward) parent = ((*parent).*toward).get();
    std::unique_ptr<Node> replacement = std::move((*parent).*toward);
    (*parent).*toward = std::move((*replacement).*away);
    (*replacement).*toward = std::move(near);
    (*replacement).*away = std::move(far);
    return replacement;
  }

  HashFunction hash_;
  CompareFunction compare_;
  std::vector<std::unique_ptr<Node>> buckets_;
  int32_t count_ = 0;
  bool deleteToggle_ = false;
};

}  // namespace vx
