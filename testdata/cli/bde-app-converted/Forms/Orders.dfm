object frmOrders: TfrmOrders
  Left = 262
  Top = 160
  BorderStyle = bsDialog
  Caption = 'Orders'
  ClientHeight = 393
  ClientWidth = 560
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  Position = poOwnerFormCenter
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object grdOrders: TDBGrid
    Left = 8
    Top = 8
    Width = 544
    Height = 161
    DataSource = dmOrders.dsOrders
    TabOrder = 0
    TitleFont.Charset = DEFAULT_CHARSET
    TitleFont.Color = clWindowText
    TitleFont.Height = -11
    TitleFont.Name = 'Tahoma'
    TitleFont.Style = []
  end
  object lblShipDate: TLabel
    Left = 8
    Top = 184
    Width = 96
    Height = 13
    Caption = 'Date d''expédition:'
  end
  object dbeShipDate: TDBEdit
    Left = 112
    Top = 180
    Width = 97
    Height = 21
    DataField = 'SHIPDATE'
    DataSource = dmOrders.dsOrders
    TabOrder = 1
  end
  object navOrders: TDBNavigator
    Left = 312
    Top = 178
    Width = 240
    Height = 25
    DataSource = dmOrders.dsOrders
    TabOrder = 2
  end
  object grdItems: TDBGrid
    Left = 8
    Top = 216
    Width = 544
    Height = 129
    DataSource = dsItems
    TabOrder = 3
    TitleFont.Charset = DEFAULT_CHARSET
    TitleFont.Color = clWindowText
    TitleFont.Height = -11
    TitleFont.Name = 'Tahoma'
    TitleFont.Style = []
  end
  object btnNewOrder: TButton
    Left = 8
    Top = 360
    Width = 97
    Height = 25
    Caption = '&New order'
    TabOrder = 4
    OnClick = btnNewOrderClick
  end
  object btnClose: TButton
    Left = 477
    Top = 360
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Close'
    ModalResult = 2
    TabOrder = 5
  end
  object qryItems: TVRXQuery
    Connection = dmOrders.dbOrders
    MasterSource = dmOrders.dsOrders
    SQL.Strings = (
      'select ORDERNO, PARTNO, QTY'
      'from ITEMS'
      'where ORDERNO = :ORDERNO')
    Left = 424
    Top = 256
    ParamData = <
      item
        DataType = ftInteger
        Name = 'ORDERNO'
        ParamType = ptUnknown
      end>
    AutoCommit = True
    object qryItemsPARTNO: TIntegerField
      DisplayLabel = 'Part no.'
      FieldName = 'PARTNO'
    end
    object qryItemsPART: TStringField
      DisplayLabel = 'Désignation'
      FieldKind = fkLookup
      FieldName = 'PART'
      LookupDataSet = tblParts
      LookupKeyFields = 'PARTNO'
      LookupResultField = 'DESCRIPTION'
      KeyFields = 'PARTNO'
      Size = 30
      Lookup = True
    end
    object qryItemsQTY: TIntegerField
      DisplayLabel = 'Qty'
      FieldName = 'QTY'
    end
  end
  object dsItems: TDataSource
    DataSet = qryItems
    Left = 456
    Top = 256
  end
  object tblParts: TVRXTable
    Connection = dmOrders.dbOrders
    DetailFields = 'PARTNO'
    ReadOnly = True
    TableName = 'PARTS'
    Left = 488
    Top = 256
    AutoCommit = True
  end
end
