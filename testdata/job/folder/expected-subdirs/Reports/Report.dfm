object frmReport: TfrmReport
  Left = 200
  Top = 120
  Caption = 'Sales report'
  ClientHeight = 240
  ClientWidth = 320
  OnShow = FormShow
  object lblTitle: TLabel
    Left = 8
    Top = 8
    Width = 60
    Height = 13
    Caption = 'Sales'
  end
  object tblSales: TVRXTable
    Connection = dmCustomers.dbMain
    TableName = 'SALES'
    Left = 16
    Top = 40
    AutoCommit = True
  end
end
