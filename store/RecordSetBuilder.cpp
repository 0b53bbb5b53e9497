#include "RecordSetBuilder.h"

#include <cstring>

namespace ruro {

namespace {
constexpr quint32 ChunkSize = 1u << 20;
}

RecordSetBuilder::RecordSetBuilder(const QStringList& columns, const std::vector<bool>& dateColumns)
    : m_set(new RecordSet)
{
    m_set->m_columns = columns;
    m_set->m_dateColumn = dateColumns;
}

void RecordSetBuilder::addNull()
{
    addCell(RecordSet::CellType::Null, nullptr, 0);
}

void RecordSetBuilder::addInteger(qint64 value)
{
    addCell(RecordSet::CellType::Integer, &value, sizeof value);
}

void RecordSetBuilder::addReal(double value)
{
    addCell(RecordSet::CellType::Real, &value, sizeof value);
}

void RecordSetBuilder::addText(const char* utf8, int length)
{
    addCell(RecordSet::CellType::Text, utf8, quint32(length));
}

void RecordSetBuilder::addBlob(const void* data, int length)
{
    addCell(RecordSet::CellType::Blob, data, quint32(length));
}

void RecordSetBuilder::addCell(RecordSet::CellType type, const void* data, quint32 length)
{
    constexpr qint64 blockSize = qint64(1) << RecordSet::CellsPerBlockBits;
    const qint64 inBlock = m_cellCount & (blockSize - 1);
    if (inBlock == 0)
        m_set->m_cellBlocks.emplace_back(new RecordSet::Cell[size_t(blockSize)]);
    RecordSet::Cell& c = m_set->m_cellBlocks.back()[size_t(inBlock)];
    const bool inlineValue = length <= RecordSet::InlineBytes
        && (type == RecordSet::CellType::Text || type == RecordSet::CellType::Blob);
    c.location = 0;
    if (inlineValue && length > 0)
        std::memcpy(&c.location, data, length);
    else
        c.location = store(data, length);
    c.lengthAndType = (quint32(type) << 29) | length;
    ++m_cellCount;
}

quint32 RecordSetBuilder::store(const void* data, quint32 length)
{
    auto& chunks = m_set->m_chunks;
    auto& sizes = m_set->m_chunkSizes;
    if (length > ChunkSize / 2) {
        // A large value gets a chunk of its own, so chunks stay small and dense.
        chunks.emplace_back(new char[length]);
        sizes.push_back(length);
        std::memcpy(chunks.back().get(), data, length);
        const quint32 location = quint32(chunks.size() - 1) << RecordSet::ChunkBits;
        m_chunkUsed = ChunkSize; // the next small value starts a fresh chunk
        return location;
    }
    if (chunks.empty() || m_chunkUsed + length > ChunkSize) {
        chunks.emplace_back(new char[ChunkSize]);
        sizes.push_back(ChunkSize);
        m_chunkUsed = 0;
    }
    std::memcpy(chunks.back().get() + m_chunkUsed, data, length);
    const quint32 location = (quint32(chunks.size() - 1) << RecordSet::ChunkBits) | m_chunkUsed;
    m_chunkUsed += length;
    return location;
}

RecordSetPtr RecordSetBuilder::finish()
{
    const int columns = int(m_set->m_columns.size());
    m_set->m_rowCount = columns ? int(m_cellCount / columns) : 0;
    m_set->m_position = 0;
    return std::move(m_set);
}

} // namespace ruro
