"""The sample price data: Thanh Hóa's communes and wage document, the nation-wide fuel, fuel-region and
electricity periods. Authored for trying the program; none of it is a published price document."""

SAMPLE_NOTE = ("Dữ liệu mẫu do nhóm phát triển chương trình tự soạn để chạy thử; không phải văn bản "
               "công bố giá, không dùng để lập dự toán thật.")
