#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>

namespace zentik {

// An ordered map that copies its entries only when a shared copy is written. Ordered by the key's own order
// (canonical text for the document's keys), so iteration never depends on insertion order.
template <class K, class V> class CowMap {
  public:
    using Map = std::map<K, V>;
    using const_iterator = typename Map::const_iterator;

    CowMap() = default;
    CowMap(std::initializer_list<std::pair<const K, V>> entries) : map_(std::make_shared<Map>(entries)) {}
    explicit CowMap(Map entries) : map_(std::make_shared<Map>(std::move(entries))) {}

    std::size_t size() const noexcept { return map_ ? map_->size() : 0; }
    bool empty() const noexcept { return size() == 0; }

    const V* find(const K& key) const {
        if (!map_) {
            return nullptr;
        }
        auto position = map_->find(key);
        return position == map_->end() ? nullptr : &position->second;
    }
    bool contains(const K& key) const { return find(key) != nullptr; }

    // Replacing keeps the spelling of the key stored first.
    void insertOrAssign(const K& key, V value) { mutableMap().insert_or_assign(key, std::move(value)); }
    bool erase(const K& key) {
        if (!contains(key)) {
            return false;
        }
        return mutableMap().erase(key) > 0;
    }
    // A private copy of one value to change in place; null when absent.
    V* mutableValue(const K& key) {
        if (!contains(key)) {
            return nullptr;
        }
        return &mutableMap().find(key)->second;
    }

    const_iterator begin() const { return map_ ? map_->cbegin() : emptyMap().cbegin(); }
    const_iterator end() const { return map_ ? map_->cend() : emptyMap().cend(); }

    friend bool operator==(const CowMap& lhs, const CowMap& rhs) {
        if (lhs.map_ == rhs.map_) {
            return true;
        }
        if (lhs.size() != rhs.size()) {
            return false;
        }
        auto left = lhs.begin();
        for (auto right = rhs.begin(); right != rhs.end(); ++right, ++left) {
            if (!(left->first == right->first) || !(left->second == right->second)) {
                return false;
            }
        }
        return true;
    }

    bool sharesStorageWith(const CowMap& other) const noexcept { return map_ && map_ == other.map_; }
    // Equal without looking inside: both share storage or both are empty. False says nothing.
    bool provablyEqual(const CowMap& other) const noexcept {
        return map_ == other.map_ || (empty() && other.empty());
    }

  private:
    Map& mutableMap() {
        if (!map_) {
            map_ = std::make_shared<Map>();
        } else if (map_.use_count() > 1) {
            map_ = std::make_shared<Map>(*map_);
        }
        return *map_;
    }
    static const Map& emptyMap() {
        static const Map empty;
        return empty;
    }

    std::shared_ptr<Map> map_;
};

} // namespace zentik
